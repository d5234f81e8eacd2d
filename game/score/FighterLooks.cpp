/*
 * Answers each question about a fighter by first deciding whether it is the player, then asking
 * either the PlayerManager or the bot registry. The player is recognised by the ScoreManager's
 * record, so without a ScoreManager every fighter is looked up as a bot.
 */
#include "game/score/FighterLooks.h"

#include "game/bots/BotColor.h"
#include "game/bots/Bot_manager.h"
#include "game/player/PlayerManager.h"
#include "game/score/ScoreManager.h"

namespace {
const BotColor* BotScheme(const engine::SceneObject* gamer) {
    const Bot_manager* registry = Bot_manager::Instance();
    return registry ? registry->GetBotColorData(gamer) : nullptr;
}
}  // namespace

bool FighterLooks::IsPlayer(const engine::SceneObject* gamer) {
    const ScoreManager* scores = ScoreManager::Instance();
    return gamer && scores && scores->player == gamer;
}

glm::vec4 FighterLooks::Color(const engine::SceneObject* gamer) {
    // Once the fighter is known to be the player, a missing PlayerManager gives the default; the
    // bot registry is not tried.
    if (IsPlayer(gamer)) {
        const PlayerManager* players = PlayerManager::Instance();
        return players ? players->GetPlayerColor() : glm::vec4(1.0f);
    }
    const BotColor* scheme = BotScheme(gamer);
    return scheme ? scheme->color : glm::vec4(1.0f);
}

engine::Sprite* FighterLooks::Icon(const engine::SceneObject* gamer) {
    if (IsPlayer(gamer)) {
        const PlayerManager* players = PlayerManager::Instance();
        return players ? players->GetPlayerIcon() : nullptr;
    }
    // All bots share one icon, so `gamer` plays no part here and a bot without a colour scheme
    // still gets it.
    const Bot_manager* registry = Bot_manager::Instance();
    return registry ? registry->GetBotIcon() : nullptr;
}

engine::Material* FighterLooks::Material(const engine::SceneObject* gamer) {
    if (IsPlayer(gamer)) {
        const PlayerManager* players = PlayerManager::Instance();
        return players ? players->GetPlayerMaterial() : nullptr;
    }
    const BotColor* scheme = BotScheme(gamer);
    return scheme ? scheme->material : nullptr;
}
