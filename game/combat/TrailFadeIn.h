#pragma once

#include "engine/core/Component.h"

namespace engine {
class TrailRenderer;
}

// Lets a bomb's flight trail die out after the explosion: it stops laying points and its object is hidden a
// second later, once the ribbon has faded.
class TrailFadeIn : public engine::Component {
  public:
    engine::TrailRenderer* trail = nullptr;

    void Fields(engine::FieldVisitor& v) override;

    void FadeOut();

  private:
    void DisableDelay();
};
