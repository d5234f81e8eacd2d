#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace engine {
class Joystick;
class RigidBody;
class SceneObject;
class TrailRenderer;
}  // namespace engine

class AudioEvent;

// Runs the player's stickman across the floor at full speed in the joystick's direction (fixed world axes),
// starts the match on the first grounded move, and carries the speed-rune bonus with its trail.
class Man_move : public engine::Component {
  public:
    AudioEvent* footSound = nullptr;
    float freqSound = 0.3f;
    engine::SceneObject* main = nullptr;
    engine::SceneObject* joyUI = nullptr;
    float speed = 0.0f;
    engine::Joystick* variableJoystick = nullptr;
    engine::RigidBody* rb = nullptr;
    glm::vec3 direction{0.0f};
    bool startGame = false;
    bool useRbMove = false;
    engine::TrailRenderer* trail = nullptr;
    bool walkBlocked = false;
    float yHeightDisable = 0.1f;
    float curSpeed = 0.0f;
    float movSpdBonus = 0.0f;

    void Fields(engine::FieldVisitor& v) override;

    // Bus handlers.
    void RuneSpeed(engine::SceneObject* unit, float spdBonus, float dur);
    void Stunned(bool state);
    void GameOverEvent();
    void GameWin();
    void DisableMove();

    // Moving time since the last footstep, and seconds of speed bonus left.
    float GetSoundTimer() const { return soundTimer; }
    float GetMovSpdTimer() const { return movSpdTimer; }

  protected:
    void OnFirstFrame() override;
    void OnPhysicsStep() override;

  private:
    void ReportMissingLinks() const;
    void Subscribe();
    void Move(float dt);
    void CountFootsteps(float dt);
    void StartMatchOnFirstMove();
    void RunSpeedRune(float dt);
    void HideJoystick();

    float soundTimer = 0.0f;
    bool gameOver = false;
    bool stunned = false;
    float movSpdTimer = 0.0f;
};
