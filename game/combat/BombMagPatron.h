#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class Image;
}

// One icon of the bomb magazine: lit (body and outline in colour, a short pulse) or darkened.
class BombMagPatron : public engine::Component {
  public:
    bool animate = true;
    float maxSize = 1.2f;
    float speed = 1.0f;
    engine::Image* bomb = nullptr;
    engine::Image* outline = nullptr;

    void Fields(engine::FieldVisitor& v) override;

    void SetupColors(glm::vec4 _bombColor, glm::vec4 _outlineColor, glm::vec4 _bombDiableColor);
    void Charged(bool charged);

  private:
    engine::Routine PulseRoutine();
    void Resize(float size);

    glm::vec4 bombColor{1.0f};
    glm::vec4 outlineColor{1.0f};
    glm::vec4 bombDiableColor{1.0f};
};
