#include "bench/CrowdedMatch.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/Template.h"
#include "game/combat/Bomb.h"

namespace {
constexpr double kFrame = 1.0 / 60.0;
}

CrowdedMatch::CrowdedMatch(int fighters, unsigned seed) : runtime_(seed) {
    app::Game::RegisterComponents();
    game_.Install(runtime_);
    runtime_.LoadScene(kLevel);
    const engine::Template& bot = game_.assets().GetTemplate("BotFreeForAll");
    engine::Scene& scene = *runtime_.scene();
    const int present = static_cast<int>(scene.FindAllWithTag("Bot").size()) + 1;
    for (int i = present; i < fighters; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(fighters);
        bot.Instantiate(scene, {10.0f * std::sin(a), 0.0f, 10.0f * std::cos(a)}, glm::quat(1, 0, 0, 0));
    }
}

void CrowdedMatch::Frame() {
    t_ += kFrame;
    runtime_.input().joystick = pilot_.Steer(*runtime_.scene(), t_);
    runtime_.Frame(kFrame);
}

void CrowdedMatch::KeepBombsInAir(int count) {
    const engine::Template& bomb = game_.assets().GetTemplate("Bomb");
    for (int live = liveBombs(); live < count; ++live) {
        const float a = 2.3999632f * static_cast<float>(thrown_++);  // golden-angle spiral
        const float r = 2.0f + static_cast<float>(thrown_ % 9);
        Bomb& b = *bomb.Instantiate(*runtime_.scene(), {r * std::sin(a), 3.0f, r * std::cos(a)}, glm::quat(1, 0, 0, 0))
                       .GetComponent<Bomb>();
        b.FitilFire(3.0f);
        b.ThrowMe({std::cos(a), 0.0f, -std::sin(a)}, 250.0f, false);
    }
}

bool CrowdedMatch::over() const {
    return runtime_.pendingScene().has_value() || runtime_.scene()->name() != kLevel;
}

int CrowdedMatch::liveBombs() const {
    int live = 0;
    for (const engine::Component* c : runtime_.scene()->components())
        if (const auto* bomb = dynamic_cast<const Bomb*>(c); bomb && bomb->active() && !bomb->exploded()) ++live;
    return live;
}
