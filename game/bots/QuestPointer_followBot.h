#pragma once

#include "engine/core/Component.h"

namespace engine {
class ScreenPointer;
class Transform;
}  // namespace engine

// Feeds a target's position to a screen pointer every physics step; the pointer is hidden while the target is
// not in the scene (a child once freed, a fighter once gone) and shown again when it is.
class QuestPointer_followBot : public engine::Component {
  public:
    engine::ScreenPointer* questPointer = nullptr;
    engine::Transform* target = nullptr;

    void Fields(engine::FieldVisitor& v) override;

  protected:
    void OnPhysicsStep() override;
};
