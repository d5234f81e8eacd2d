#pragma once

#include <array>
#include <glm/glm.hpp>

namespace engine {

// The six planes of a view-projection matrix's clip volume, for skipping what a camera or the light cannot
// see. Conservative: a sphere reported outside is wholly outside; one near a corner may be reported inside.
class Frustum {
  public:
    explicit Frustum(const glm::mat4& viewProj);

    bool Intersects(const glm::vec3& centre, float radius) const;

  private:
    std::array<glm::vec4, 6> planes_{};  // normalised, facing inwards
};

}  // namespace engine
