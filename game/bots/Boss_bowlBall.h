#pragma once

#include "engine/core/Component.h"

namespace engine {
class Random;
class SceneObject;
class Template;
class Transform;
}  // namespace engine

class Bowl_ball;

// The boss's attack cycle: from the start of the match, every `cd` seconds a bowling ball is made at
// `spawnPos` and rolled at a fighter: a bot, or, while fewer than `botMinBeforePlayer` bots are left, the
// player as one more equally likely choice. It stops when its boss falls or the match ends.
class Boss_bowlBall : public engine::Component {
  public:
    float cd = 0.0f;
    const engine::Template* bowlBallPrefab = nullptr;
    engine::SceneObject* main = nullptr;
    engine::Transform* spawnPos = nullptr;
    int botMinBeforePlayer = 4;
    float power = 300.0f;
    engine::SceneObject* target = nullptr;

    void Fields(engine::FieldVisitor& v) override;

    // Bus handlers.
    void GameStarted();
    void GameOver();
    void BossDown(engine::SceneObject* obj);

    // Which of `botsAlive` bots to roll at; `botsAlive` itself stands for the player. Fewer than
    // `botMinBeforePlayer` (at least 1) bots make the player one of n + 1 equal choices.
    static int PickTarget(int botsAlive, int botMinBeforePlayer, engine::Random& random);

    float timer() const { return throwTimer; }

  protected:
    void OnFirstFrame() override;
    void OnFrame() override;

  private:
    // The boss's body: `main`, or this object when `main` is not set.
    const engine::SceneObject& Body() const { return main ? *main : object(); }
    engine::SceneObject* ChooseTarget() const;
    void ThrowBall();

    float throwTimer = 0.0f;
    bool gameStarted = false;
    bool stopped = false;
    Bowl_ball* ballScript = nullptr;
};
