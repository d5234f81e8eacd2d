#include "bench/CrowdedMatch.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Template.h"
#include "game/combat/Bomb.h"
#include "tests/support/BombBuilder.h"
#include "tests/support/FrameStepper.h"

namespace {
using test::kFrame;
}

CrowdedMatch::CrowdedMatch(int fighters, unsigned seed) : level_(kLevel, seed) {
    const engine::Template& bot = level_.Template("BotFreeForAll");
    engine::Scene& scene = level_.scene();
    const int present = static_cast<int>(scene.FindAllWithTag("Bot").size()) + 1;
    for (int i = present; i < fighters; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(fighters);
        bot.Instantiate(scene, {10.0f * std::sin(a), 0.0f, 10.0f * std::cos(a)}, glm::quat(1, 0, 0, 0));
    }
}

void CrowdedMatch::Frame() {
    t_ += kFrame;
    level_.runtime().input().joystick = pilot_.Steer(level_.scene(), t_);
    level_.runtime().Frame(kFrame);
}

void CrowdedMatch::KeepBombsInAir(int count) {
    const engine::Template& bomb = level_.Template("Bomb");
    for (int live = liveBombs(); live < count; ++live) {
        const float a = 2.3999632f * static_cast<float>(thrown_++);  // golden-angle spiral
        const float r = 2.0f + static_cast<float>(thrown_ % 9);
        test::BombBuilder::Thrown(level_.scene(), bomb, {r * std::sin(a), 3.0f, r * std::cos(a)},
                                  {std::cos(a), 0.0f, -std::sin(a)}, 250.0f);
    }
}

bool CrowdedMatch::over() const {
    return level_.runtime().pendingScene().has_value() || level_.scene().name() != kLevel;
}

int CrowdedMatch::liveBombs() const {
    int live = 0;
    for (const engine::Component* c : level_.scene().components())
        if (const auto* bomb = dynamic_cast<const Bomb*>(c); bomb && bomb->active() && !bomb->exploded()) ++live;
    return live;
}
