#pragma once

#include <glm/vec3.hpp>
#include <vector>

namespace engine {
class NavSurface;
class Scene;
class SceneObject;
}  // namespace engine

namespace test {

// A square arena built from code: a floor (tag "Floor", Floor layer) standing at the origin with its top at
// y = 0 (so the floor's position is the middle of the ground fighters walk on), solid walls (tag "Wall", Wall
// layer) and, with `navigation`, a surface over it all that walks on the floor and goes around the walls, baked
// as the arena is built (a level load bakes its surfaces the same way).
struct ArenaBuilder {
    struct Box {
        glm::vec3 centre;
        glm::vec3 size;
    };
    float floorSize = 24.0f;
    std::vector<Box> walls = {};
    bool navigation = true;  // the surface's box reaches 2 past the floor on every side

    struct Parts {
        engine::SceneObject& floor;
        std::vector<engine::SceneObject*> walls;
        engine::NavSurface* surface;  // null without navigation
    };
    Parts Build(engine::Scene& scene) const;
};

}  // namespace test
