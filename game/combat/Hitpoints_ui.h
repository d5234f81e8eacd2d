#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class Image;
}

// A fighter's row of hearts: hearts 0 .. hps-1 are shown, the rest hidden (disabled, never destroyed). The
// last shown heart can flash once in `flashColor`.
class Hitpoints_ui : public engine::Component {
  public:
    std::vector<engine::Image*> hearts;
    glm::vec4 normalColor{1.0f};
    glm::vec4 flashColor{1.0f};
    float flashRate = 0.1f;

    void Fields(engine::FieldVisitor& v) override;

    void SetupColor(glm::vec4 clr);
    void LostHeart();
    void RestoreHeart();
    void FlashHeart();

    int shownHearts() const { return hps; }
    bool isFlashing() const { return flashing; }

  protected:
    void OnWake() override;
    void OnDisabled() override;

  private:
    engine::Routine FlashRoutine();
    void PaintLastShown(const glm::vec4& colour);

    int hps = 0;
    bool flashing = false;
};
