/*
 * Runs a timed throw cycle gated by two flags. Bus events drive them: the game start sets
 * `gameStarted`, while the game over or this boss's fall sets `stopped`, which nothing here
 * clears. OnFrame counts time while the gate is open and calls ThrowBall, which chooses a target,
 * creates the ball and sends it off.
 */
#include "game/bots/Boss_bowlBall.h"

#include <algorithm>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/data/Template.h"
#include "game/bots/Bot_manager.h"
#include "game/bots/Bowl_ball.h"
#include "game/core/EventManager.h"
#include "game/player/PlayerManager.h"

void Boss_bowlBall::Fields(engine::FieldVisitor& v) {
    v.Field("cd", cd, engine::field::AtLeast(0).Units("s"));
    v.Field("bowlBallPrefab", bowlBallPrefab, engine::field::Required());
    v.Field("main", main);
    v.Field("spawnPos", spawnPos, engine::field::Required());
    v.Field("botMinBeforePlayer", botMinBeforePlayer, engine::field::AtLeast(0));
    v.Field("power", power, engine::field::AtLeast(0));
    v.Field("target", target);
    // A starting value above zero shortens the first wait: with cd 5 and throwTimer 3, the first
    // ball comes after about 2 s.
    v.Field("throwTimer", throwTimer, engine::field::AtLeast(0).Units("s"));
    v.Field("gameStarted", gameStarted);
    v.Field("ballScript", ballScript);
}

void Boss_bowlBall::OnFirstFrame() {
    EventManager* bus = EventManager::Instance();
    if (!bus) {
        engine::Log::Error("Boss_bowlBall: the scene has no EventManager", &object());
        return;
    }
    bus->OnGameStarted.Subscribe(this, &Boss_bowlBall::GameStarted);
    bus->OnGameOver.Subscribe(this, &Boss_bowlBall::GameOver);
    bus->OnBowlBall_Kill.Subscribe(this, &Boss_bowlBall::BossDown);
}

void Boss_bowlBall::GameStarted() {
    gameStarted = true;
}

// A fallen boss rolls nothing more, and balls rolled after the end would flatten fighters that are
// celebrating or would end a match that is already over.
void Boss_bowlBall::GameOver() {
    stopped = true;
}

void Boss_bowlBall::BossDown(engine::SceneObject* obj) {
    // The event carries an object, and only this boss's own body ends the cycle.
    if (obj == &Body()) stopped = true;
}

void Boss_bowlBall::OnFrame() {
    if (!gameStarted || stopped) return;
    // The timer restarts from zero, so any overshoot past cd is dropped and not carried into the
    // next wait.
    if (throwTimer > cd) {
        throwTimer = 0.0f;
        ThrowBall();
    } else {
        throwTimer += scene().time().deltaTime;
    }
}

int Boss_bowlBall::PickTarget(int botsAlive, int botMinBeforePlayer, engine::Random& random) {
    const int n = std::max(botsAlive, 0);
    // With botMinBeforePlayer 4, three bots give 0..3, where 3 means the player; four bots also
    // give 0..3, but all are bots. The minimum of 1 sends zero bots down this branch, so the range
    // is never empty.
    if (n < std::max(botMinBeforePlayer, 1)) return random.Range(0, n + 1);
    return random.Range(0, n);
}

engine::SceneObject* Boss_bowlBall::ChooseTarget() const {
    const Bot_manager* registry = Bot_manager::Instance();
    const PlayerManager* players = PlayerManager::Instance();
    // Used when there is no bot registry: the size is then 0, the index is 0, and the choice falls
    // to the player.
    const std::vector<engine::SceneObject*> none;
    const std::vector<engine::SceneObject*>& bots = registry ? registry->botsAlive : none;
    const int index = PickTarget(static_cast<int>(bots.size()), botMinBeforePlayer, scene().random());
    if (index < static_cast<int>(bots.size())) return bots[static_cast<std::size_t>(index)];
    return players ? players->player : nullptr;
}

void Boss_bowlBall::ThrowBall() {
    if (!bowlBallPrefab || !spawnPos) {
        // A missing template or spawn point ends the cycle for good.
        stopped = true;
        return;
    }
    target = ChooseTarget();
    // With no target this throw is skipped; the timer was already reset, so the next try comes
    // after another cd.
    if (!target) return;
    engine::SceneObject& ball = bowlBallPrefab->Instantiate(scene(), spawnPos->position(), glm::quat(1, 0, 0, 0));
    ballScript = ball.GetComponent<Bowl_ball>();
    if (!ballScript) {
        engine::Log::Error("Boss_bowlBall: template '" + bowlBallPrefab->name() + "' has no Bowl_ball", &object());
        return;
    }
    glm::vec3 dir = target->transform().position() - Body().transform().position();
    // Dropping the height difference keeps the throw horizontal when the target stands higher or
    // lower than the boss.
    dir.y = 0.0f;
    ballScript->Throw(dir, power);
}
