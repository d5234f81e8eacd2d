#include "game/bots/Bot_manager.h"

#include <algorithm>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Sprite.h"
#include "game/bots/BotData.h"

namespace {
constexpr int kNameDraws = 100;
}

void Bot_manager::OnWake() {
    ClaimOrDeactivate(*this);
}

void Bot_manager::Fields(engine::FieldVisitor& v) {
    v.Field("data", data);
}

BotsTeam Bot_manager::GetBotTeam(const engine::SceneObject* bot) const {
    for (const auto& [registered, team] : botTeamsDict)
        if (registered == bot) return team;
    engine::Log::Error("Bot_manager: GetBotTeam asked for an object that is not a registered bot", bot);
    return BotsTeam::NoTeam;
}

const BotColor* Bot_manager::GetBotColorData(const engine::SceneObject* bot) const {
    for (const auto& [registered, colors] : botColorsDict)
        if (registered == bot) return &colors;
    engine::Log::Error("Bot_manager: GetBotColorData asked for an object that is not a registered bot", bot);
    return nullptr;
}

engine::Sprite* Bot_manager::GetBotIcon() const {
    return data ? data->botsIcon : nullptr;
}

std::string Bot_manager::GetBotName() {
    engine::Log::Warning("dangerous code here, dont make bot counts in game more than names list", &object());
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
    return name;
}

bool Bot_manager::IsPicked(const std::string& name) const {
    return std::find(namesPicked.begin(), namesPicked.end(), name) != namesPicked.end();
}
