#pragma once

#include "engine/core/Component.h"

namespace engine {
class SceneObject;
}

// A bomb place (tagged "BombSpawnerPlace"): its effect shows while a bomb-charge pickup lies on it.
class BombSpawn : public engine::Component {
  public:
    engine::SceneObject* fx = nullptr;

    void Fields(engine::FieldVisitor& v) override;

    // Shows or hides `fx` (when set).
    void FxEnable(bool state);
};
