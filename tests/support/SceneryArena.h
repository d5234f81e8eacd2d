#pragma once

#include <string>
#include <string_view>

#include "tests/support/BusRecorder.h"
#include "tests/support/SceneFixture.h"

namespace test {

// A small arena for breakable scenery, loaded from scene JSON over the shipped assets and templates: the bus
// (recorded: damage, pushes and navigation rebuilds), a player manager naming a still "Player" fighter at
// (0, 0, -8), the boss-level and child-mode singletons, the scenery managers with the dust pool (walls take 3
// hits and show "WallMaterialCrumbling" at 1 and "WallMaterialCracked" at 2 hits left), a 20 x 20 floor at
// y = 0 with a navigation surface and its rebuild, and the given objects, e.g.
//     SceneryArena arena(R"({"template": "BreakableWall", "name": "Wall", "position": [0, 0.5, 0]})");
// Objects are reached by path ("Wall", "Barrel/Blast"); the first frame has not run yet.
class SceneryArena {
  public:
    explicit SceneryArena(std::string_view objects = {}, std::string_view wallManagerFields = {});

    engine::Scene& scene() const { return fixture_.scene(); }
    SceneFixture& fixture() { return fixture_; }
    BusRecorder& recorder() const { return *recorder_; }
    engine::SceneObject& Find(std::string_view path) const { return fixture_.Find(path); }
    template <class T>
    T& Get(std::string_view path) const {
        return fixture_.Get<T>(path);
    }

    void Step(double seconds) { fixture_.Step(seconds); }
    // Recorded raises whose line starts with `prefix` ("OnRebakeNavMesh", "OnDamageTarget(Bot#").
    long Count(std::string_view prefix) const;
    // "Name#id" as the recorder writes an object.
    static std::string Label(const engine::SceneObject& obj);

  private:
    SceneFixture fixture_;
    BusRecorder* recorder_ = nullptr;
};

}  // namespace test
