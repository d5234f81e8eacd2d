#include "game/bots/Bot_manager.h"

#include <algorithm>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/OperationList.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/ui/Sprite.h"
#include "game/bots/BotData.h"
#include "game/core/EventManager.h"
#include "game/player/PlayerManager.h"

namespace {

constexpr int kNameDraws = 100;
constexpr float kAddPlayerDelay = 0.1f;
// The number of living bots at which markers start pointing at them.
constexpr std::size_t kPointedBots = 3;

// Removes `obj` from `list`; true when it was there.
bool Remove(std::vector<engine::SceneObject*>& list, const engine::SceneObject* obj) {
    const auto it = std::find(list.begin(), list.end(), obj);
    if (it == list.end()) return false;
    list.erase(it);
    return true;
}

}  // namespace

void Bot_manager::OnWake() {
    ClaimOrDeactivate(*this);
}

void Bot_manager::Fields(engine::FieldVisitor& v) {
    v.Field("data", data);
    v.Field("playersTeamBots", playersTeamBots);
    v.Field("enemiesTeamBots", enemiesTeamBots);
    v.Field("botsAlive", botsAlive);
    v.Field("boss", boss);
    v.Field("bossMat", bossMat);
}

void Bot_manager::Operations(engine::OperationList& ops) {
    ops.Add("DelayedAddPlayerToTeam", [this] { DelayedAddPlayerToTeam(); });
}

void Bot_manager::OnFirstFrame() {
    if (EventManager* bus = EventManager::Instance()) {
        bus->OnTargetKiiledBy.Subscribe(this, &Bot_manager::TargetKilled);
        bus->OnBowlBall_Kill.Subscribe(this, &Bot_manager::BowledToFloor);
        bus->OnKiilTargetInstantly.Subscribe(this, &Bot_manager::FellOut);
        bus->OnThisIsBossLevel.Subscribe(this, &Bot_manager::BossLevel);
    } else {
        engine::Log::Error("Bot_manager: the scene has no EventManager", &object());
    }
    Invoke("DelayedAddPlayerToTeam", kAddPlayerDelay, [this] { DelayedAddPlayerToTeam(); });
}

void Bot_manager::DelayedAddPlayerToTeam() {
    const PlayerManager* players = PlayerManager::Instance();
    if (!players || !players->player) {
        engine::Log::Error("Bot_manager: the scene has no PlayerManager with a 'player' to put on the team", &object());
        return;
    }
    playersTeamBots.push_back(players->player);
}

BotColor Bot_manager::SETUP_GetBotColorData(engine::SceneObject* bot, BotsTeam team) {
    for (const auto& [registered, colors] : botColorsDict) {
        if (registered != bot) continue;
        engine::Log::Error("Bot_manager: '" + (bot ? bot->Path() : std::string("null")) +
                               "' is registered twice; it keeps its first colour scheme and team",
                           &object());
        return colors;
    }
    const BotColor colors = NextColor();
    botColorsDict.emplace_back(bot, colors);
    botTeamsDict.emplace_back(bot, team);
    botsAlive.push_back(bot);
    if (team == BotsTeam::PlayerTeam) {
        playerTeam = true;
        playersTeamBots.push_back(bot);
    } else if (team == BotsTeam::Enemies) {
        enemyTeam = true;
        enemiesTeamBots.push_back(bot);
    }
    if (playerTeam && enemyTeam) teamMatchMode = true;
    return colors;
}

const BotColor& Bot_manager::NextColor() {
    static const BotColor kNoColors;
    if (!data || data->botsColors.empty()) {
        engine::Log::Error(
            "Bot_manager: field 'data' has an empty 'botsColors' list; the bot gets a default "
            "colour scheme",
            &object());
        return kNoColors;
    }
    ++clrDataTaken;
    if (clrDataTaken >= static_cast<int>(data->botsColors.size())) clrDataTaken = 0;
    return data->botsColors[static_cast<std::size_t>(clrDataTaken)];
}

const std::pair<engine::SceneObject*, BotsTeam>* Bot_manager::FindTeamEntry(const engine::SceneObject* bot) const {
    if (teamsIndexed > botTeamsDict.size()) {
        teamIndex.clear();
        teamsIndexed = 0;
    }
    for (; teamsIndexed < botTeamsDict.size(); ++teamsIndexed)
        teamIndex.try_emplace(botTeamsDict[teamsIndexed].first, teamsIndexed);
    if (const auto it = teamIndex.find(bot); it != teamIndex.end() && botTeamsDict[it->second].first == bot)
        return &botTeamsDict[it->second];
    // Not registered, or the list was replaced since it was indexed: the plain search answers.
    for (const auto& entry : botTeamsDict)
        if (entry.first == bot) return &entry;
    return nullptr;
}

BotsTeam Bot_manager::GetBotTeam(const engine::SceneObject* bot) const {
    if (const auto* entry = FindTeamEntry(bot)) return entry->second;
    engine::Log::Error("Bot_manager: GetBotTeam asked for an object that is not a registered bot", bot);
    return BotsTeam::NoTeam;
}

const BotColor* Bot_manager::GetBotColorData(const engine::SceneObject* bot) const {
    for (const auto& [registered, colors] : botColorsDict)
        if (registered == bot) return &colors;
    engine::Log::Error("Bot_manager: GetBotColorData asked for an object that is not a registered bot", bot);
    return nullptr;
}

engine::Material* Bot_manager::GetBotMaterialDamaged(const engine::SceneObject* bot) const {
    const BotColor* colors = GetBotColorData(bot);
    if (colors && colors->materialDamaged) return colors->materialDamaged;
    return data ? data->defaultDamagedMaterial : nullptr;
}

engine::Sprite* Bot_manager::GetBotIcon() const {
    return data ? data->botsIcon : nullptr;
}

void Bot_manager::TargetKilled(engine::SceneObject* target, engine::SceneObject*) {
    const bool wasAliveBot = Remove(botsAlive, target);
    const EventManager* bus = EventManager::Instance();
    if (Remove(playersTeamBots, target) && bus) bus->PlayerTeamMemberDead(target);
    if (Remove(enemiesTeamBots, target) && bus) bus->EnemyTeamMemberDead(target);
    if (teamMatchMode) {
        if ((playersTeamBots.empty() || enemiesTeamBots.empty()) && bus) bus->TeamWin();
        return;
    }
    if (wasAliveBot) CheckLastBotsStanding();
}

// A fighter that fell out of the arena is gone as surely as a killed one; were it kept among the living, a
// match without a countdown could never end once a bot had fallen into the water.
void Bot_manager::FellOut(engine::SceneObject* target) {
    TargetKilled(target, nullptr);
}

void Bot_manager::BowledToFloor(engine::SceneObject* target) {
    if (Remove(botsAlive, target)) CheckLastBotsStanding();
}

// Outside team matches and boss levels the registry ends the match with the last bot and calls for markers
// when three are left. Only the loss of a living bot counts: the player's death, or a second report of a dead
// bot, neither ends a level nor calls for the markers again.
void Bot_manager::CheckLastBotsStanding() const {
    const EventManager* bus = EventManager::Instance();
    if (boss || !bus) return;
    if (botsAlive.empty()) bus->GameOver();
    if (botsAlive.size() == kPointedBots) bus->CreateBotPointers();
}

void Bot_manager::BossLevel(engine::SceneObject* bossObject) {
    boss = bossObject;
    if (const EventManager* bus = EventManager::Instance()) bus->CreateBOSSPointer(boss);
}

std::string Bot_manager::GetBotName() {
    if (!data || data->names.empty()) {
        engine::Log::Error("Bot_manager: field 'data' has no names to hand out", &object());
        return {};
    }
    const int count = static_cast<int>(data->names.size());
    std::string name;
    for (int draw = 0; draw < kNameDraws; ++draw) {
        name = data->names[static_cast<std::size_t>(scene().random().Range(0, count))];
        if (!IsPicked(name)) {
            namesPicked.push_back(name);
            return name;
        }
    }
    // Only a level with more bots than names gets here; warnings reach the player's terminal, so say it only then.
    engine::Log::Warning("dangerous code here, dont make bot counts in game more than names list", &object());
    return name;
}

bool Bot_manager::IsPicked(const std::string& name) const {
    return std::find(namesPicked.begin(), namesPicked.end(), name) != namesPicked.end();
}
