/*
 * Holds plain public values that a level sets and other components read; it acts on none of them
 * itself.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneSingleton.h"

namespace engine {
class Material;
}

// The per-level switches of a match, read by the other subsystems through Instance(). One per scene.
class GameSettings : public engine::Component, public engine::SceneSingleton<GameSettings> {
  public:
    bool collectChildToWIn = false;
    // When false, GameRoundTimer neither fills its label nor listens for the start.
    bool useTimer = false;
    // GameRoundTimer copies this once in its first frame, so a later change does not alter the
    // running round.
    int roundTimeSeconds = 50;
    bool bombsRequireCharges = false;
    bool heartsUI = true;
    bool nicknamessUI = true;
    bool friendlyFire = false;
    engine::Color playerHpColor{0.0f};
    engine::Color friendlyHpColor{0.0f};
    engine::Color enemyHpColor{0.0f};
    // These material pointers stay null until set, so a reader has to allow for that.
    engine::Material* noTeamMatEditor = nullptr;
    engine::Material* frindlyMatEditor = nullptr;
    engine::Material* enemyMatEditor = nullptr;
    bool liveRatingUI = false;
    bool killBarUI = false;
    bool goldUI = false;
    bool botsALiveUI = false;
    bool childsUI = false;
    bool teamDeathMatch = false;

    void Fields(engine::FieldVisitor& v) override;

  protected:
    void OnWake() override;
};
