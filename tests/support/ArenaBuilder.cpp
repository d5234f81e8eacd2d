#include "tests/support/ArenaBuilder.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/nav/NavSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsLayers.h"

namespace test {
namespace {

engine::SceneObject& SolidBox(engine::Scene& scene, const char* tag, int layer, const ArenaBuilder::Box& box) {
    engine::SceneObject& o = scene.CreateObject(tag);
    o.SetTag(tag);
    o.SetLayer(layer);
    o.transform().SetPosition(box.centre);
    o.AddComponent<engine::BoxCollider>().SetSize(box.size);
    return o;
}

}  // namespace

ArenaBuilder::Parts ArenaBuilder::Build(engine::Scene& scene) const {
    using engine::PhysicsLayers;
    Parts parts{SolidBox(scene, "Floor", PhysicsLayers::Floor, {{0.0f, -0.5f, 0.0f}, {floorSize, 1.0f, floorSize}}),
                {},
                nullptr};
    for (const Box& wall : walls) parts.walls.push_back(&SolidBox(scene, "Wall", PhysicsLayers::Wall, wall));
    if (navigation) {
        engine::SceneObject& o = scene.CreateStagedObject("Surface");
        parts.surface = &o.AddComponent<engine::NavSurface>();
        const float side = floorSize + 2.0f * surfaceMargin;
        parts.surface->SetBox({0.0f, 0.0f, 0.0f}, {side, 8.0f, side});
        parts.surface->SetLayers(PhysicsLayers::kAll, PhysicsLayers::Mask(PhysicsLayers::Floor));
        scene.Commit(o);
    }
    return parts;
}

}  // namespace test
