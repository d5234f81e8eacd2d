/*
 * Writes the arena as scene JSON with the caller's pieces spliced in, loads it over the shipped
 * assets, then attaches a recorder to three bus events. Counts are taken from the recorder's text
 * lines, so Count depends on the format the recorder writes.
 */
#include "tests/support/SceneryArena.h"

#include <algorithm>

#include "app/Game.h"
#include "engine/nav/NavSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "game/core/EventManager.h"

namespace test {
namespace {

// Both arguments are raw JSON without a leading comma: wallManagerFields holds "name": value
// pairs, objects holds whole objects separated by commas.
std::string ArenaJson(std::string_view objects, std::string_view wallManagerFields) {
    std::string json = R"({"objects": [
  {"name": "Managers", "components": [
    {"type": "EventManager"},
    {"type": "PlayerManager", "player": "@root/Player"},
    {"type": "Levels_boss"},
    {"type": "ChildModeCondition"}]},
  {"name": "Scenery", "components": [
    {"type": "WallManager", "useDamagedMaterials": true,
     "materials": ["WallMaterialCrumbling", "WallMaterialCracked"])";
    // The WallManager object is still open here, so extra fields go in before the brace that
    // follows.
    if (!wallManagerFields.empty()) json += std::string(", ") + std::string(wallManagerFields);
    json += R"(},
    {"type": "WallDeastroyFX_pool", "VX": "WallDustFX"},
    {"type": "BrickManager", "explosionRaduis": 5},
    {"type": "DoorManager"},
    {"type": "ExplosivesManager"}]},
  {"name": "Arena", "components": [
    {"type": "NavSurface", "layerMask": 7, "walkableLayers": 2, "size": [24, 10, 24]},
    {"type": "NavMeshSurfaceRebake", "surface": "@root/Arena:NavSurface"}]},
  {"name": "Floor", "tag": "Floor", "layer": 1, "position": [0, -0.5, 0],
   "components": [{"type": "BoxCollider", "size": [20, 1, 20]}]},
  {"name": "Player", "tag": "Player", "layer": 3, "position": [0, 0.5, -8], "components": [
    {"type": "RigidBody", "isKinematic": true},
    {"type": "SphereCollider", "radius": 0.4},
    {"type": "Hitpoints", "main": "@root/Player", "hp": 3}]})";
    // The objects array is still open after the player. The comma comes only with something to
    // follow it, as JSON allows no trailing comma.
    if (!objects.empty()) json += std::string(",\n  ") + std::string(objects);
    json += "\n]}";
    return json;
}

}  // namespace

// Given a folder, the fixture uses it in place and does not delete it at the end.
SceneryArena::SceneryArena(std::string_view objects, std::string_view wallManagerFields)
    : fixture_(STICKBLAST_ASSET_DIR) {
    // The JSON names component types, so their classes are registered before the load.
    app::Game::RegisterComponents();
    fixture_.SetSceneSetup([](engine::Scene& scene) {
        engine::NavSystem::Install(scene);
        engine::PhysicsSystem::Install(scene);
    });
    fixture_.Load(ArenaJson(objects, wallManagerFields), "scenery");
    // The recorder joins after the load, so raises during the load are not counted. It is a
    // component of this scene, and recorder_ holds only while the scene does.
    recorder_ = &Find("Managers").AddComponent<BusRecorder>();
    EventManager& bus = Get<EventManager>("Managers");
    recorder_->Listen(bus.OnDamageTarget);
    recorder_->Listen(bus.OnPushTarget);
    recorder_->Listen(bus.OnRebakeNavMesh);
}

long SceneryArena::Count(std::string_view prefix) const {
    // rfind at position 0 matches only the start of a line; the # in "OnDamageTarget(Bot#" keeps a
    // "Bot2" out.
    return std::count_if(recorder_->lines().begin(), recorder_->lines().end(),
                         [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
}

std::string SceneryArena::Label(const engine::SceneObject& obj) {
    return obj.name() + "#" + std::to_string(obj.id());
}

}  // namespace test
