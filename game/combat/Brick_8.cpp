/*
 * Takes whole hits off a block and, on the last one, swaps the intact cube for its pack of loose
 * pieces. The hit count is settled on the first frame; Damage lowers it by one a hit and passes
 * the blast position to Destroy when the count runs out. Destroy can also be called directly and
 * does not look at the count. It frees and pushes the bodies before it asks for the navigation
 * mesh to be rebaked.
 */
#include "game/combat/Brick_8.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "game/combat/BrickManager.h"
#include "game/combat/CombatLimits.h"
#include "game/core/EventManager.h"

namespace {

const glm::vec3 kWorldDown{0.0f, -1.0f, 0.0f};
// The burst comes from below the blast, so the pieces fly up as well as away.
constexpr float kBurstDepth = 2.0f;

}  // namespace

void Brick_8::Fields(engine::FieldVisitor& v) {
    v.Field("useCustomHP", useCustomHP);
    v.Field("customHP", customHP, CombatLimits::kStartHitPoints);
    v.Field("HP", HP, CombatLimits::kHitPoints);
    v.Field("myColider", myColider);
    v.Field("bigCube", bigCube, engine::field::Required());
    v.Field("smallBrickPack", smallBrickPack, engine::field::Required());
    v.Field("smallBricks", smallBricks);
    v.Field("rigidBodies", rigidBodies);
}

void Brick_8::OnFirstFrame() {
    HP = SceneryLookup::StartingHP(useCustomHP, customHP, BrickManager::Instance(), &BrickManager::bricks_8_HP);
    myColider = object().GetComponent<engine::BoxCollider>();
}

void Brick_8::Damage(glm::vec3 dmgPosition) {
    // The count is compared before it drops: a block with 3 sees 3, 2 and 1, and bursts on the
    // third hit. Later hits see 0 or less, so they do not burst it again.
    if (HP-- == 1) Destroy(dmgPosition);
}

void Brick_8::Destroy(glm::vec3 pos) {
    engine::Log::Warning("brick destoyed", &object());
    if (bigCube) bigCube->SetActive(false);
    if (smallBrickPack) smallBrickPack->SetActive(true);
    if (myColider) myColider->SetEnabled(false);
    const BrickManager* manager = BrickManager::Instance();
    // A blast at height 1 puts the burst centre at height -1.
    const glm::vec3 centre = pos + kWorldDown * kBurstDepth;
    for (engine::RigidBody* body : rigidBodies) {
        if (!body) continue;
        // A kinematic body does not answer to forces, so it is released before the push.
        body->SetIsKinematic(false);
        body->SetUseGravity(true);
        if (manager)
            body->AddExplosionForce(manager->GetRandomizedForce(), centre, manager->explosionRaduis,
                                    engine::ForceMode::Force);
    }
    // The block no longer stands in the way: bots may walk through where it stood.
    if (EventManager* bus = EventManager::Instance()) bus->RebakeNavMesh();
}
