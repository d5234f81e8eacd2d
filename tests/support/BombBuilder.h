#pragma once

#include <glm/vec3.hpp>

class Bomb;

namespace engine {
class Scene;
class Template;
}  // namespace engine

namespace test {

// Bombs for tests and benchmarks: a small one built from code, or the shipped one thrown.
struct BombBuilder {
    // A held bomb made in a few lines: a body without gravity, a solid sphere of radius 0.25 (HeldBomb layer,
    // tag "Bomb") and a hidden ordinary blast of `blastRadius`; nothing else of the shipped bomb.
    static Bomb& Held(engine::Scene& scene, const glm::vec3& position, float blastRadius = 2.0f);
    // A bomb of the shipped `bombTemplate` thrown by no one from `at` along `direction` with `power`, its fuse
    // of `fuseSeconds` burning.
    static Bomb& Thrown(engine::Scene& scene, const engine::Template& bombTemplate, const glm::vec3& at,
                        const glm::vec3& direction, float power, float fuseSeconds = 3.0f);
};

}  // namespace test
