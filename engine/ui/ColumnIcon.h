#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {

class Image;

// One icon of an IconColumn: a body and an outline picture, the column's three colours, and a short pop in
// size (up to `maxSize` at `speed` scale units per second, then back to 1). What lit and dark look like is the
// icon class's own (Charged).
class ColumnIcon : public Component {
  public:
    bool animate = true;
    float maxSize = 1.2f;
    float speed = 1.0f;
    Image* bomb = nullptr;
    Image* outline = nullptr;

    void Fields(FieldVisitor& v) override;

    void SetupColors(glm::vec4 _bombColor, glm::vec4 _outlineColor, glm::vec4 _bombDiableColor);
    virtual void Charged(bool charged) = 0;

  protected:
    // The counters' look: lit shows the body in its colour inside the lit outline; dark hides the body and
    // leaves the outline in the unlit colour.
    void ShowLit();
    void ShowDark();
    // Starts the pop when `animate` is set.
    void Pop();

    glm::vec4 bombColor{1.0f};
    glm::vec4 outlineColor{1.0f};
    glm::vec4 bombDiableColor{1.0f};

  private:
    Routine PopRoutine();
    void Resize(float size);
};

}  // namespace engine
