/*
 * Holds a door's parts still until its hits are used up, then lets them go and hides the door. The
 * first frame sets the hit count and rebuilds the collider and body lists from the door parts, and
 * DestroyMe later works from those same lists. Breaking goes in order: the intact door is hidden,
 * the parts get their collisions back and leave the hierarchy, the bodies are pushed, and the
 * door's own object is deactivated.
 */
#include "game/combat/Door.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/VectorMath.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Material.h"
#include "game/combat/CombatLimits.h"
#include "game/combat/DoorManager.h"
#include "game/combat/WallDeastroyFX_pool.h"
#include "game/core/EventManager.h"

namespace {

// Each part's push is destroyPushForce times a random factor in this range.
constexpr float kLeastPush = 0.5f;
constexpr float kMostPush = 1.5f;

}  // namespace

void Door::Fields(engine::FieldVisitor& v) {
    v.Field("useCustomHP", useCustomHP);
    v.Field("customHP", customHP, CombatLimits::kStartHitPoints);
    v.Field("destroyFX", destroyFX);
    v.Field("fxMat", fxMat);
    v.Field("HP", HP, CombatLimits::kHitPoints);
    v.Field("destroyMeTest", destroyMeTest);
    v.Field("intactDoor", intactDoor, engine::field::Required());
    v.Field("doorParts", doorParts);
    v.Field("meshColiders", meshColiders);
    v.Field("rigidBodies", rigidBodies);
    v.Field("destroyPushForce", destroyPushForce, engine::field::AtLeast(0));
}

// A door without its own count takes the door manager's: the doors' own setting, not the walls'.
void Door::OnFirstFrame() {
    HP = SceneryLookup::StartingHP(useCustomHP, customHP, DoorManager::Instance(), &DoorManager::doorHP);
    HoldParts();
}

// The parts hang still, without collisions, as pieces of the intact door.
void Door::HoldParts() {
    // Whatever the two lists held before is dropped, so they match the door parts. A part without
    // the wanted component can leave a null entry, which the loops skip.
    meshColiders.clear();
    rigidBodies.clear();
    for (engine::Transform* part : doorParts) {
        if (!part) continue;
        engine::SceneObject& piece = part->object();
        meshColiders.push_back(piece.GetComponent<engine::MeshCollider>());
        rigidBodies.push_back(piece.GetComponent<engine::RigidBody>());
    }
    for (engine::MeshCollider* collider : meshColiders)
        if (collider) collider->SetEnabled(false);
    for (engine::RigidBody* body : rigidBodies) {
        if (!body) continue;
        body->SetIsKinematic(true);
        body->SetUseGravity(false);
    }
}

void Door::Damage(glm::vec3 from) {
    // The old count is compared, so a door with 1 breaks on its first hit, and hits on a count of
    // 0 or less do not break it again.
    if (HP-- == 1) DestroyMe(from);
}

void Door::DestroyMe(glm::vec3 from) {
    if (intactDoor) intactDoor->SetActive(false);
    if (destroyFX && fxMat)
        if (WallDeastroyFX_pool* pool = WallDeastroyFX_pool::Instance()) pool->CreateFX(transform().position(), fxMat);
    for (engine::MeshCollider* collider : meshColiders)
        if (collider) collider->SetEnabled(true);
    for (engine::Transform* part : doorParts) {
        if (!part) continue;
        part->object().SetActive(true);
        // A part that stayed a child of the door would vanish with it when the door's object is
        // deactivated below.
        part->object().SetParent(nullptr);
    }
    engine::Random& random = scene().random();
    for (engine::RigidBody* body : rigidBodies) {
        if (!body) continue;
        body->SetUseGravity(true);
        body->SetIsKinematic(false);
        // The direction has unit length, so distance does not weaken the push: at 150 each part
        // gets a force between 75 and 225.
        const glm::vec3 away = engine::SafeNormalize(body->transform().position() - from);
        body->AddForce(away * destroyPushForce * random.Range(kLeastPush, kMostPush), engine::ForceMode::Force);
    }
    object().SetActive(false);
    // The doorway is open now: bots may walk through it.
    if (EventManager* bus = EventManager::Instance()) bus->RebakeNavMesh();
}
