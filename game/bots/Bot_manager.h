#pragma once

#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneSingleton.h"
#include "game/core/BotsTeam.h"

namespace engine {
class SceneObject;
}

// The scene's bot registry: the team each registered bot plays for. One per scene.
class Bot_manager : public engine::Component, public engine::SceneSingleton<Bot_manager> {
  public:
    // Team of every registered bot, in registration order; never shrinks within a scene.
    std::vector<std::pair<engine::SceneObject*, BotsTeam>> botTeamsDict;

    // The recorded team of a registered bot. Asking for an unregistered object is a set-up error of the
    // caller: it is logged and answered with NoTeam.
    BotsTeam GetBotTeam(const engine::SceneObject* bot) const;

  protected:
    void OnWake() override;
};
