#pragma once

#include <vector>

namespace engine {
class ProblemList;
class SceneObject;
}  // namespace engine

// What breakable scenery needs in a level, checked before the level is played: every wall, brick block, door
// and barrel carries its component, its manager is in the scene, a wall or door that leaves dust has the
// dust pool, a brick block has its pieces, a door its parts with bodies and colliders, a barrel its blast
// volume.
class ScenerySetupCheck {
  public:
    static void Check(const std::vector<engine::SceneObject*>& objects, engine::ProblemList& problems);
    // Adds Check to the scene rules that level checks run.
    static void Register();
};
