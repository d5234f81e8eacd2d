/*
 * Once per sample, pairs bombs that have left bots' hands with the targets of those throws and
 * tallies, by compass sector, how the throws end. Open flights are settled before the hands are
 * looked at, so a throw noticed in one sample is first judged in the next. Hands and flights hold
 * plain pointers taken from the sampled scene, so both are dropped when a different scene comes
 * in, while the tallies carry on.
 */
#include "app/BotThrowWatch.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/bots/Bot.h"
#include "game/bots/Bot_bomb.h"
#include "game/bots/ChildModeCondition.h"
#include "game/combat/Bomb.h"
#include "game/combat/Hitpoints.h"
#include "game/core/Tags.h"

namespace app {
namespace {

int HpOf(const engine::SceneObject& fighter) {
    const auto* hp = fighter.GetComponent<Hitpoints>();
    return hp ? hp->hp : 0;
}

// Children are never hurt by bombs, tied up or freed.
bool CanBeHurt(const engine::SceneObject& fighter) {
    const auto* hp = fighter.GetComponent<Hitpoints>();
    return hp && hp->hp > 0 && !hp->isInvulnerable() && !ChildModeCondition::IsChild(&fighter);
}

}  // namespace

// With x given before z, 0 degrees is north and angles grow towards east. Adding half a sector
// centres each one on its direction: due east is 90, (90 + 22.5) / 45 = 2.5, floor 2, "E". Due
// west is -90, floor(-1.5) = -2, which the double modulo turns into 6, "W".
int BotThrowWatch::Sector(const glm::vec3& from, const glm::vec3& to) {
    const float degrees = std::atan2(to.x - from.x, to.z - from.z) * 180.0f / 3.1415927f;
    const int sector = static_cast<int>(std::floor((degrees + 22.5f) / 45.0f));
    return ((sector % 8) + 8) % 8;
}

void BotThrowWatch::Sample(const engine::Scene& scene, double dt) {
    if (&scene != scene_) {
        scene_ = &scene;
        hands_.clear();
        flights_.clear();
    }
    Settle(dt);
    WatchHands(scene);
}

// A bomb that left a living bot's hand without going off there was thrown at the brain's target.
void BotThrowWatch::WatchHands(const engine::Scene& scene) {
    for (const engine::SceneObject* bot : scene.FindAllWithTag(Tags::Bot)) {
        const auto* identity = bot->GetComponent<Bot>();
        const Bot_bomb* brain = identity ? identity->bombScript : nullptr;
        if (!brain) continue;
        Hand& hand = HandOf(bot->id());
        const Bomb* held = brain->heldBomb();
        // The hand is updated before the checks below, so one release is looked at once, even if
        // it does not count as a throw.
        const Bomb* left = hand.held;
        hand.held = held;
        if (!left || left == held || brain->isDead() || !left->active() || left->exploded()) continue;
        const engine::SceneObject* target = brain->throwTarget();
        if (!target) continue;
        const glm::vec3 from = bot->transform().position();
        const glm::vec3 to = target->transform().position();
        const float distance = glm::length(glm::vec3(to.x - from.x, 0.0f, to.z - from.z));
        if (distance < kNearest || distance > kFarthest) continue;
        flights_.push_back({left, target, Sector(from, to), HpOf(*target), CanBeHurt(*target), 0.0});
    }
}

void BotThrowWatch::Settle(double dt) {
    std::erase_if(flights_, [&](Flight& f) {
        f.age += dt;
        const int hp = HpOf(*f.target);
        const bool hit = hp < f.targetHp;
        const bool couldBeHurt = f.targetHp > 0 && f.targetVulnerable;
        // Kept for the next sample. `couldBeHurt` was taken from the old values first, so a target
        // killed by this very bomb still counts although CanBeHurt is false by now.
        f.targetHp = hp;
        f.targetVulnerable = CanBeHurt(*f.target);
        if (!couldBeHurt) return true;
        if (f.bomb->gameOverHeard()) return true;
        const bool sunk = !f.bomb->object().activeInHierarchy() && !f.bomb->exploded();
        if (!f.bomb->exploded() && !sunk && f.age < kOutcomeSeconds) return false;
        Tally& t = tallies_[static_cast<std::size_t>(f.sector)];
        ++t.throws;
        if (hit && f.bomb->exploded()) ++t.hits;
        return true;
    });
}

// The reference holds only until the next call, which may add a hand and move the vector's
// elements.
BotThrowWatch::Hand& BotThrowWatch::HandOf(int bot) {
    for (Hand& h : hands_)
        if (h.bot == bot) return h;
    return hands_.emplace_back(Hand{bot, nullptr});
}

nlohmann::json BotThrowWatch::Summary() const {
    nlohmann::json out = nlohmann::json::object();
    for (std::size_t i = 0; i < kDirections.size(); ++i)
        out[kDirections[i]] = {{"throws", tallies_[i].throws}, {"hits", tallies_[i].hits}};
    return out;
}

}  // namespace app
