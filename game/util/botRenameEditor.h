#pragma once

#include "engine/core/Component.h"

namespace engine {
class SceneObject;
}

// Holds a reference to a bot for renaming it in the editor; no behaviour.
class botRenameEditor : public engine::Component {
  public:
    engine::SceneObject* bot = nullptr;

    void Fields(engine::FieldVisitor& v) override;
};
