#pragma once

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneSingleton.h"
#include "game/bots/BotColor.h"
#include "game/core/BotsTeam.h"

namespace engine {
class Material;
class SceneObject;
class Sprite;
}  // namespace engine

class BotData;

// The scene's bot registry: hands each bot its colour scheme, records its team, keeps the lists of living
// fighters per team and decides the end of a team match or a free-for-all. One per scene.
class Bot_manager : public engine::Component, public engine::SceneSingleton<Bot_manager> {
  public:
    BotData* data = nullptr;
    // Colour scheme of every registered bot, in registration order; never shrinks within a scene.
    std::vector<std::pair<engine::SceneObject*, BotColor>> botColorsDict;
    // Team of every registered bot, in registration order; never shrinks within a scene.
    std::vector<std::pair<engine::SceneObject*, BotsTeam>> botTeamsDict;
    // Living members of the player's team (the player included), living Enemies, every living registered bot;
    // all in registration order.
    std::vector<engine::SceneObject*> playersTeamBots;
    std::vector<engine::SceneObject*> enemiesTeamBots;
    std::vector<engine::SceneObject*> botsAlive;
    engine::SceneObject* boss = nullptr;
    engine::Material* bossMat = nullptr;

    // Registers a bot with its team and hands it the next colour scheme (wrapping after the last).
    BotColor SETUP_GetBotColorData(engine::SceneObject* bot, BotsTeam team);
    // The bot's scheme's damage material, else the data's default one.
    engine::Material* GetBotMaterialDamaged(const engine::SceneObject* bot) const;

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
    void Operations(engine::OperationList& ops) override;

    // Bus handlers.
    void TargetKilled(engine::SceneObject* target, engine::SceneObject* killer);
    // On OnKiilTargetInstantly: the fighter leaves the lists as if killed.
    void FellOut(engine::SceneObject* target);
    void BowledToFloor(engine::SceneObject* target);
    void BossLevel(engine::SceneObject* bossObject);
    // Puts the player's object on the player's team list.
    void DelayedAddPlayerToTeam();

  protected:
    void OnWake() override;
    void OnFirstFrame() override;

  private:
    bool IsPicked(const std::string& name) const;
    const std::pair<engine::SceneObject*, BotsTeam>* FindTeamEntry(const engine::SceneObject* bot) const;
    const BotColor& NextColor();
    void CheckLastBotsStanding() const;

    std::vector<std::string> namesPicked;
    int clrDataTaken = -1;
    bool playerTeam = false;
    bool enemyTeam = false;
    bool teamMatchMode = false;
    // Where each bot's first entry sits in botTeamsDict (which only grows): lookups only, never walked;
    // caught up at each lookup.
    mutable std::unordered_map<const engine::SceneObject*, std::size_t> teamIndex;
    mutable std::size_t teamsIndexed = 0;
};
