#include "game/bots/Bot_manager.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

void Bot_manager::OnWake() {
    ClaimOrDeactivate(*this);
}

BotsTeam Bot_manager::GetBotTeam(const engine::SceneObject* bot) const {
    for (const auto& [registered, team] : botTeamsDict)
        if (registered == bot) return team;
    engine::Log::Error("Bot_manager: GetBotTeam asked for an object that is not a registered bot", bot);
    return BotsTeam::NoTeam;
}
