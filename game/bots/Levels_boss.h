#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneSingleton.h"

namespace engine {
class SceneObject;
}

// Knows the boss of a boss level. Every level carries one; `boss` stays empty on ordinary levels, so a level
// is a boss level exactly while `boss` is set.
class Levels_boss : public engine::Component, public engine::SceneSingleton<Levels_boss> {
  public:
    engine::SceneObject* boss = nullptr;

    void Fields(engine::FieldVisitor& v) override;

    // True while a boss has announced itself (false when the scene has no Levels_boss at all).
    static bool IsBossLevel();

  protected:
    void OnWake() override;
};
