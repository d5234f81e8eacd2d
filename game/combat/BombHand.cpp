/*
 * Keeps the rune timers of a fighter's bomb hand and makes the bombs for it. The runes only add
 * time and set values; RunRuneTimers has to be called every frame to end them, and NextPrefab and
 * chargeRate read what is left. The holder picks a template with NextPrefab and passes it to
 * MakeBomb.
 */
#include "game/combat/BombHand.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/SaturatingMath.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Template.h"
#include "game/combat/Bomb.h"
#include "game/core/EventManager.h"

void BombHand::RedBombRune(float dur) {
    redBomb = true;
    redBombRuneTimer += dur;
}

// The timer is tested before the new time goes in, since afterwards it would look as if an effect
// had been running. Time adds up but the latest `red` replaces the old one: 3 s left plus 5 s
// makes 8 s, all at the new rate.
bool BombHand::ArcaneRune(float red, float dur) {
    const bool fresh = arcaneRuneTimer <= 0.0f;
    arcaneRuneTimer += dur;
    arcaneRuneReduction = red;
    return fresh;
}

// An effect ends on the call after its timer runs out: with 0.1 s left and a `dt` of 0.2 the timer
// drops to -0.1, and the next call resets the effect.
void BombHand::RunRuneTimers(float dt) {
    if (arcaneRuneTimer > 0.0f)
        arcaneRuneTimer -= dt;
    else
        arcaneRuneReduction = 0.0f;
    if (redBombRuneTimer > 0.0f)
        redBombRuneTimer -= dt;
    else
        redBomb = false;
}

const engine::Template* BombHand::NextPrefab(const engine::Template* ordinary, const engine::Template* red) const {
    return redBomb && red ? red : ordinary;
}

Bomb* BombHand::MakeBomb(const engine::Template& prefab, const glm::vec3& at, float fuse, engine::SceneObject* owner,
                         BotsTeam team) const {
    engine::SceneObject& made = prefab.Instantiate(holder_.scene(), at, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    Bomb* bomb = made.GetComponent<Bomb>();
    if (!bomb) {
        engine::Log::Error(
            std::string(holder_.typeName()) + ": template '" + prefab.name() + "' has no Bomb on its root",
            &holder_.object());
        return nullptr;
    }
    bomb->FitilFire(fuse);
    bomb->bombOwner = owner;
    bomb->team = team;
    bomb->SetupOutline();
    return bomb;
}

void BombHand::AnswerChargeRequest(engine::SceneObject* unit, int charges, int chargesMax) {
    if (EventManager* bus = EventManager::Instance()) bus->BombRuneCheckAnswer(unit, charges < chargesMax);
}

// The sum saturates because a plain int addition could overflow before the cap applies. With 2
// charges, a pickup of 3 and a maximum of 4, the result is 4.
int BombHand::Refilled(int charges, int charge, int chargesMax) {
    return std::min(engine::SaturatingAdd(charges, charge), chargesMax);
}

void BombHand::Stun(engine::SceneObject* fx, float seconds, std::function<void(bool)> announce) const {
    holder_.StartRoutine(StunRoutine(fx, seconds, std::move(announce)));
}

// The arguments are taken by value so that the coroutine still owns its copies after the wait.
// `announce` is called unchecked and must hold a function.
engine::Routine BombHand::StunRoutine(engine::SceneObject* fx, float seconds, std::function<void(bool)> announce) {
    if (fx) fx->SetActive(true);
    announce(true);
    co_await engine::WaitSeconds(seconds);
    if (fx) fx->SetActive(false);
    announce(false);
}
