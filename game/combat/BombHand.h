#pragma once

#include <functional>
#include <glm/vec3.hpp>

#include "engine/core/Routine.h"
#include "game/core/BotsTeam.h"

namespace engine {
class Component;
class SceneObject;
class Template;
}  // namespace engine

class Bomb;

// What the player's bomb weapon and a bot's bomb brain share about the bomb in a fighter's hand: the rune
// effects on the bombs made and on the charging speed, making a held bomb, the bomb-charge pickups' question
// and refill, and the stun after a bomb went off in the hand. Its holder owns one and keeps its own settings
// (templates, hand, charges, stun effect), which it hands in.
class BombHand {
  public:
    explicit BombHand(engine::Component& holder) : holder_(holder) {}

    // The rune effects, by the holders' own names.
    bool redBomb = false;
    float redBombRuneTimer = 0.0f;
    float arcaneRuneTimer = 0.0f;
    float arcaneRuneReduction = 0.0f;

    // Bombs made while the red-bomb rune lasts are red; durations add up.
    void RedBombRune(float dur);
    // While the arcane rune lasts, charging runs at 1 + `red` times its speed; durations add up. True when no
    // arcane effect was running, so that the holder swaps the bomb it holds for a red one.
    bool ArcaneRune(float red, float dur);
    // Counts both effects down by the frame time; an effect whose time is up ends.
    void RunRuneTimers(float dt);
    // How many seconds of charging a second of play brings.
    float chargeRate() const { return 1.0f + arcaneRuneReduction; }
    // The template of the next bomb: the red one while the red-bomb rune lasts (when there is one).
    const engine::Template* NextPrefab(const engine::Template* ordinary, const engine::Template* red) const;

    // A held bomb made from `prefab` at `at` with no rotation and no parent, its fuse burning for `fuse`
    // seconds, owned by `owner` on `team`, outlined. Null, with an error naming the holder, when the template
    // has no Bomb on its root.
    Bomb* MakeBomb(const engine::Template& prefab, const glm::vec3& at, float fuse, engine::SceneObject* owner,
                   BotsTeam team) const;

    // Answers a bomb-charge pickup's question for `unit`: it may be taken while `charges` is below
    // `chargesMax`.
    static void AnswerChargeRequest(engine::SceneObject* unit, int charges, int chargesMax);
    // The charges after a pickup of `charge`, capped at `chargesMax`.
    static int Refilled(int charges, int charge, int chargesMax);

    // The stun after a bomb went off in the hand, run by the holder: `fx` is shown and `announce(true)`
    // called, and `seconds` later `fx` is hidden and `announce(false)` called.
    void Stun(engine::SceneObject* fx, float seconds, std::function<void(bool)> announce) const;

  private:
    static engine::Routine StunRoutine(engine::SceneObject* fx, float seconds, std::function<void(bool)> announce);

    engine::Component& holder_;
};
