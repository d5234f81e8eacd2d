#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

// The scene's sun: light shining along its object's forward axis, casting soft shadows, over a hemispheric
// ambient (sky colour from above, ground colour from below). A scene without one is lit by DefaultLight().
class DirectionalLight : public Component {
  public:
    void Fields(FieldVisitor& v) override;

    const glm::vec3& color() const { return color_; }
    void SetColor(const glm::vec3& color) { color_ = color; }
    float intensity() const { return intensity_; }
    void SetIntensity(float intensity) { intensity_ = intensity; }
    const glm::vec3& skyColor() const { return skyColor_; }
    const glm::vec3& groundColor() const { return groundColor_; }
    // How dark a shadowed surface gets: 0 no shadow, 1 only ambient light left.
    float shadowStrength() const { return shadowStrength_; }
    bool shadows() const { return shadows_; }

  private:
    glm::vec3 color_{1.0f, 0.92f, 0.78f};
    float intensity_ = 0.62f;
    glm::vec3 skyColor_{0.5f, 0.55f, 0.66f};
    glm::vec3 groundColor_{0.34f, 0.3f, 0.28f};
    float shadowStrength_ = 0.7f;
    bool shadows_ = true;
};

}  // namespace engine
