#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneSingleton.h"
#include "game/bots/BotColor.h"
#include "game/core/BotsTeam.h"

namespace engine {
class SceneObject;
class Sprite;
}  // namespace engine

class BotData;

// The scene's bot registry: the team each registered bot plays for. One per scene.
class Bot_manager : public engine::Component, public engine::SceneSingleton<Bot_manager> {
  public:
    BotData* data = nullptr;
    // Colour scheme of every registered bot, in registration order; never shrinks within a scene.
    std::vector<std::pair<engine::SceneObject*, BotColor>> botColorsDict;
    // Team of every registered bot, in registration order; never shrinks within a scene.
    std::vector<std::pair<engine::SceneObject*, BotsTeam>> botTeamsDict;

    // The recorded team of a registered bot. Asking for an unregistered object is a set-up error of the
    // caller: it is logged and answered with NoTeam.
    BotsTeam GetBotTeam(const engine::SceneObject* bot) const;
    // The recorded colour scheme of a registered bot; null (an error is logged) for any other object.
    const BotColor* GetBotColorData(const engine::SceneObject* bot) const;
    // The icon every bot shows in the score table; null without a data asset.
    engine::Sprite* GetBotIcon() const;
    // A name from the pool not handed out before, after at most 100 draws (a repeat when all of them hit
    // picked names). Empty, with an error, when the pool is empty.
    std::string GetBotName();

    void Fields(engine::FieldVisitor& v) override;

  protected:
    void OnWake() override;

  private:
    bool IsPicked(const std::string& name) const;

    std::vector<std::string> namesPicked;
};
