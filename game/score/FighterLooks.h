#pragma once

#include <glm/glm.hpp>

namespace engine {
class Material;
class SceneObject;
class Sprite;
}  // namespace engine

// How a fighter of the score table is shown: the player in the profile's colour, icon and material, a bot in
// its colour scheme with the common bot icon. White, no icon and no material where the scene lacks the
// registry, the player manager or the fighter's scheme (the lookup logs the set-up error).
class FighterLooks {
  public:
    static bool IsPlayer(const engine::SceneObject* gamer);
    static glm::vec4 Color(const engine::SceneObject* gamer);
    static engine::Sprite* Icon(const engine::SceneObject* gamer);
    static engine::Material* Material(const engine::SceneObject* gamer);
};
