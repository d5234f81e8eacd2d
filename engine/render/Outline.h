#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

// A coloured outline around the meshes of the object and its children, drawn while the component is enabled.
class Outline : public Component {
  public:
    // Which parts of the outline show: all of it, only where the object is in view, or only where something
    // stands in front of it (a silhouette seen through walls).
    enum class Mode { OutlineAll, OutlineVisible, OutlineHidden };

    void Fields(FieldVisitor& v) override;

    // The front colour of the outline.
    const glm::vec4& color() const { return color_; }
    void SetColor(const glm::vec4& color) { color_ = color; }
    // Thickness in world units at the mesh surface.
    float width() const { return width_; }
    void SetWidth(float width) { width_ = width; }
    Mode mode() const { return mode_; }
    void SetMode(Mode mode) { mode_ = mode; }

  private:
    glm::vec4 color_{0.0f, 0.0f, 0.0f, 1.0f};
    float width_ = 0.04f;
    Mode mode_ = Mode::OutlineVisible;
};

}  // namespace engine
