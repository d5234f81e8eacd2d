/*
 * Builds the arena from solid boxes, the floor first and then the walls, and commits the
 * navigation surface last so that the boxes already stand when it is baked.
 */
#include "tests/support/ArenaBuilder.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/nav/NavSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsLayers.h"

namespace test {
namespace {

constexpr float kSurfaceMargin = 2.0f;

// A solid box standing at `at`, its collider centred on the box's centre.
engine::SceneObject& SolidBox(engine::Scene& scene, const char* tag, int layer, const glm::vec3& at,
                              const ArenaBuilder::Box& box) {
    engine::SceneObject& o = scene.CreateObject(tag);
    o.SetTag(tag);
    o.SetLayer(layer);
    o.transform().SetPosition(at);
    auto& collider = o.AddComponent<engine::BoxCollider>();
    collider.SetSize(box.size);
    // The collider's centre is relative to the object. The floor stands at the origin with its box
    // 0.5 below, which puts its top at y 0; a wall stands at its own centre and gets no offset.
    collider.SetCenter(box.centre - at);
    return o;
}

}  // namespace

ArenaBuilder::Parts ArenaBuilder::Build(engine::Scene& scene) const {
    using engine::PhysicsLayers;
    const Box floorBox{{0.0f, -0.5f, 0.0f}, {floorSize, 1.0f, floorSize}};
    Parts parts{SolidBox(scene, "Floor", PhysicsLayers::Floor, glm::vec3(0.0f), floorBox), {}, nullptr};
    for (const Box& wall : walls)
        parts.walls.push_back(&SolidBox(scene, "Wall", PhysicsLayers::Wall, wall.centre, wall));
    if (navigation) {
        // Staged, so that the box and the layers are set before Commit brings it to life.
        engine::SceneObject& o = scene.CreateStagedObject("Surface");
        parts.surface = &o.AddComponent<engine::NavSurface>();
        // The margin counts on both sides: a floor of 24 gives 28.
        const float side = floorSize + 2.0f * kSurfaceMargin;
        parts.surface->SetBox({0.0f, 0.0f, 0.0f}, {side, 8.0f, side});
        parts.surface->SetLayers(PhysicsLayers::kAll, PhysicsLayers::Mask(PhysicsLayers::Floor));
        scene.Commit(o);
    }
    return parts;
}

}  // namespace test
