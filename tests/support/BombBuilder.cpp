/*
 * Makes bombs in two ways: Held puts one together by hand and commits it once complete, while
 * Thrown creates one from a template, lights its fuse and throws it.
 */
#include "tests/support/BombBuilder.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Template.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "game/combat/Bomb.h"
#include "game/combat/Bomb_explode_collider.h"

namespace test {

Bomb& BombBuilder::Held(engine::Scene& scene, const glm::vec3& position, float blastRadius) {
    // Stays staged until the body, the blast and the links between them are in place, so the bomb
    // never goes live half wired.
    engine::SceneObject& root = scene.CreateStagedObject("Bomb");
    root.transform().SetPosition(position);
    root.SetTag("Bomb");
    root.SetLayer(engine::PhysicsLayers::HeldBomb);
    auto& body = root.AddComponent<engine::RigidBody>();
    body.SetUseGravity(false);
    root.AddComponent<engine::SphereCollider>().SetRadius(0.25f);
    Bomb& bomb = root.AddComponent<Bomb>();
    bomb.rb = &body;
    engine::SceneObject& blastObject = scene.CreateStagedObject("Blast", &root);
    // The blast volume is an inactive child, and its collider is a trigger, so it does not push
    // bodies away.
    blastObject.SetActive(false);
    auto& volume = blastObject.AddComponent<engine::SphereCollider>();
    volume.SetRadius(blastRadius);
    volume.SetIsTrigger(true);
    auto& blast = blastObject.AddComponent<Bomb_explode_collider>();
    // Bomb and blast point at each other; both links are needed before the commit.
    blast.script = &bomb;
    bomb.exlpodeColider = &blast;
    scene.Commit(root);
    return bomb;
}

Bomb& BombBuilder::Thrown(engine::Scene& scene, const engine::Template& bombTemplate, const glm::vec3& at,
                          const glm::vec3& direction, float power, float fuseSeconds) {
    // The result is dereferenced unchecked, so the template's root must carry a Bomb. The
    // quaternion, w first, means no rotation.
    Bomb& bomb = *bombTemplate.Instantiate(scene, at, glm::quat(1.0f, 0.0f, 0.0f, 0.0f)).GetComponent<Bomb>();
    bomb.FitilFire(fuseSeconds);
    bomb.ThrowMe(direction, power, false);
    return bomb;
}

}  // namespace test
