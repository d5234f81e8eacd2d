#pragma once

#include <glm/glm.hpp>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/SceneSingleton.h"

namespace engine {
class Material;
class SceneObject;
class Sprite;
}  // namespace engine

class PlayerData;

// The player's identity for the rest of the scene: the stickman's scene object, its body material and its
// profile, plus the radii at which bots react to the player. One per scene.
class PlayerManager : public engine::Component, public engine::SceneSingleton<PlayerManager> {
  public:
    PlayerData* data = nullptr;
    engine::Material* playerMat = nullptr;
    engine::SceneObject* player = nullptr;
    float sucideBotsActivateRange = 6.0f;
    float hearSoundRadius = 10.0f;

    void Fields(engine::FieldVisitor& v) override;

    // The profile's values; without a profile (an error is logged) white, no icon and an empty name.
    glm::vec4 GetPlayerColor() const;
    engine::Sprite* GetPlayerIcon() const;
    std::string GetPlayerName() const;
    engine::Material* GetPlayerMaterial() const { return playerMat; }

  protected:
    void OnWake() override;

  private:
    bool HasData() const;
};
