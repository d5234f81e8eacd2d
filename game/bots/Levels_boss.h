#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneSingleton.h"

namespace engine {
class SceneObject;
}

// Knows the boss of a boss level. Every level carries one; `boss` stays empty on ordinary levels, so a level
// is a boss level exactly while `boss` is set. It hears the boss announce itself, tells the scene the level is
// a boss level, and ends the match when the boss is killed.
//
// It subscribes as it wakes, before any first frame runs, so a boss announcing itself on its own first frame is
// heard wherever the two stand in the scene.
class Levels_boss : public engine::Component, public engine::SceneSingleton<Levels_boss> {
  public:
    engine::SceneObject* boss = nullptr;

    void Fields(engine::FieldVisitor& v) override;

    // True while a boss has announced itself (false when the scene has no Levels_boss at all).
    static bool IsBossLevel();
    // The boss that has announced itself, or null (also when the scene has no Levels_boss at all).
    static engine::SceneObject* Boss();

    // Bus handlers.
    void BossHere(engine::SceneObject* bossObject);
    void TargetKilled(engine::SceneObject* target, engine::SceneObject* killer);

  protected:
    void OnWake() override;
    void OnFirstFrame() override;

  private:
    bool Subscribe();

    bool subscribed = false;
    bool bossKilled = false;
};
