#pragma once

#include "engine/core/Component.h"

namespace engine {
class Animator;
}

// Puts an animator in its idle clip at start and, after a random delay of up to a second, in the sad (4) or the
// happy (2) win clip.
class TestAnim : public engine::Component {
  public:
    engine::Animator* anim = nullptr;
    bool sadanim = false;

    void Fields(engine::FieldVisitor& v) override;

  protected:
    void OnFirstFrame() override;

  private:
    void delay();
};
