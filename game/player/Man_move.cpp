/*
 * Turns the joystick's reading into movement once per physics step. Bus events mostly change
 * state, such as the stun flag, the bonus or `speed`, and the next step acts on it. Each step
 * checks links, height and stun first, then works out speed and direction, and only then moves,
 * counts footsteps, starts the match and runs down the bonus. Man_lookForward reads `direction`
 * and `walkBlocked` from here.
 */
#include "game/player/Man_move.h"

#include <string>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/VectorMath.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Joystick.h"
#include "game/audio/AudioEvent.h"
#include "game/audio/AudioManager.h"
#include "game/camera/CameraFollow.h"
#include "game/core/EventManager.h"

namespace {

const glm::vec3 kWorldForward{0.0f, 0.0f, 1.0f};
const glm::vec3 kWorldRight{1.0f, 0.0f, 0.0f};

}  // namespace

void Man_move::Fields(engine::FieldVisitor& v) {
    v.Field("footSound", footSound);
    v.Field("freqSound", freqSound, engine::field::AtLeast(0).Units("s"));
    v.Field("main", main, engine::field::Required());
    v.Field("joyUI", joyUI);
    v.Field("speed", speed, engine::field::AtLeast(0).Units("world units/s"));
    v.Field("variableJoystick", variableJoystick);
    v.Field("rb", rb);
    v.Field("direction", direction);
    v.Field("startGame", startGame);
    v.Field("useRbMove", useRbMove);
    v.Field("trail", trail);
    v.Field("walkBlocked", walkBlocked);
    v.Field("yHeightDisable", yHeightDisable, engine::field::Units("world units"));
    v.Field("curSpeed", curSpeed, engine::field::Units("world units/s"));
    v.Field("movSpdBonus", movSpdBonus, engine::field::Units("world units/s"));
}

void Man_move::OnFirstFrame() {
    // A true value loaded through the fields would keep StartMatchOnFirstMove from announcing the
    // match.
    startGame = false;
    Subscribe();
    // The trail's object stays on from here; RunSpeedRune switches only the emission.
    if (trail) trail->object().SetActive(true);
    ReportMissingLinks();
}

void Man_move::Subscribe() {
    EventManager* bus = EventManager::Instance();
    if (!bus) {
        engine::Log::Error("Man_move: the scene has no EventManager", &object());
        return;
    }
    bus->OnRuneSpeed.Subscribe(this, &Man_move::RuneSpeed);
    bus->OnPlayerStunned.Subscribe(this, &Man_move::Stunned);
    bus->OnGameOver.Subscribe(this, &Man_move::GameOverEvent);
    bus->OnWIN.Subscribe(this, &Man_move::GameWin);
    bus->OnAllHappy.Subscribe(this, &Man_move::DisableMove);
}

// The links a file may leave to each level (the joystick) or that only useRbMove needs (the body); the stickman
// stands still while one is missing (see OnPhysicsStep). `main` is a required link, checked at load.
void Man_move::ReportMissingLinks() const {
    auto require = [this](bool present, const char* field) {
        if (!present) engine::Log::Error(std::string("Man_move: field '") + field + "' is not set", &object());
    };
    require(variableJoystick != nullptr, "variableJoystick");
    require(rb != nullptr || !useRbMove, "rb");
}

// A newer bonus replaces the old one while the durations add up: a 3 s rune taken with 2 s left
// gives 5 s at the new bonus. Runes taken by other units are ignored.
void Man_move::RuneSpeed(engine::SceneObject* unit, float spdBonus, float dur) {
    if (unit != main) return;
    movSpdBonus = spdBonus;
    movSpdTimer += dur;
}

void Man_move::Stunned(bool state) {
    stunned = state;
}

void Man_move::GameOverEvent() {
    gameOver = true;
    HideJoystick();
}

// Sets no flag, so unlike after GameOverEvent the movement steps go on.
void Man_move::GameWin() {
    HideJoystick();
}

// With zero `speed` a step adds no movement and footsteps fall silent, but `direction` still
// follows the joystick.
void Man_move::DisableMove() {
    speed = 0.0f;
}

void Man_move::HideJoystick() {
    if (joyUI) joyUI->SetActive(false);
}

void Man_move::OnPhysicsStep() {
    if (!main || !variableJoystick || (useRbMove && !rb)) return;
    // Above this height the step ends early, so `direction` keeps its last value and the rune's
    // time stands still.
    if (main->transform().position().y > yHeightDisable) {
        walkBlocked = true;
        return;
    }
    // Cleared before the stun check, so a stickman back on the floor counts as unblocked even
    // while stunned.
    walkBlocked = false;
    if (stunned || gameOver) return;
    const float dt = scene().time().fixedDeltaTime;
    // The bonus acts as a share of `speed`: a speed of 4 with a bonus of 0.5 runs at 6.
    curSpeed = speed * (1.0f + movSpdBonus);
    // Normalising drops how far the stick is tilted: 0.4 up and 0.3 right gives (0.6, 0, 0.8),
    // which is full speed.
    direction = engine::SafeNormalize(kWorldForward * variableJoystick->Vertical() +
                                      kWorldRight * variableJoystick->Horizontal());
    Move(dt);
    CountFootsteps(dt);
    StartMatchOnFirstMove();
    RunSpeedRune(dt);
}

void Man_move::Move(float dt) {
    const glm::vec3 step = direction * curSpeed * dt;
    // With a body the step is added to its present velocity, so the push builds up over the steps;
    // otherwise the object is shifted by the step itself.
    if (useRbMove)
        rb->SetVelocity(rb->velocity() + step);
    else
        main->transform().Translate(step);
}

// A footstep falls each time the running time passes `freqSound`; the audio manager plays it.
void Man_move::CountFootsteps(float dt) {
    if (!footSound) return;
    if (direction != glm::vec3(0.0f) && speed != 0.0f) {
        soundTimer += dt;
        if (soundTimer > freqSound) {
            soundTimer = 0.0f;
            if (AudioManager* audio = AudioManager::Instance()) audio->PlaySimpleEvent(footSound);
        }
    } else {
        // Stopping drops the part of the interval already run, so the next footstep needs a full
        // `freqSound` of running.
        soundTimer = 0.0f;
    }
}

void Man_move::StartMatchOnFirstMove() {
    if (startGame || direction == glm::vec3(0.0f)) return;
    // Set before the event goes out, so later steps can't announce the match again.
    startGame = true;
    if (EventManager* bus = EventManager::Instance()) bus->GameStarted();
    engine::SceneObject* camera = scene().mainCamera();
    if (CameraFollow* rig = camera ? camera->GetComponent<CameraFollow>() : nullptr) rig->StartFOV();
}

// The step that uses up the timer leaves the bonus in place; the next one clears it, after Move
// has used it one last time.
void Man_move::RunSpeedRune(float dt) {
    if (movSpdTimer > 0.0f) {
        movSpdTimer -= dt;
        if (trail && !trail->emitting()) trail->SetEmitting(true);
    } else {
        movSpdBonus = 0.0f;
        if (trail && trail->emitting()) trail->SetEmitting(false);
    }
}
