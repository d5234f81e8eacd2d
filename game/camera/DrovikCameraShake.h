#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Random.h"

namespace engine {
class Transform;
}

// Shakes the object it sits on whenever the bus asks for a camera shake: for `duration` seconds its local x
// and y jump to random values within `magnitude` of 0 each frame, then it goes back to where it rested. A
// shake asked with the distance test runs only when its position is within `shakeDistMin` of the player.
// Overlapping shakes share one rest position, read when the first starts and put back when the last ends, so
// a blast that hurts the player (two shakes in one frame) leaves the view where it was. The shake draws from a
// generator of its own, so how much the view shakes never changes what happens in the match.
class DrovikCameraShake : public engine::Component {
  public:
    float duration = 0.0f;
    float magnitude = 0.0f;
    engine::Transform* player = nullptr;
    float shakeDistMin = 10.0f;

    void Fields(engine::FieldVisitor& v) override;

    // Bus handler of OnCameraShake.
    void CamShake(glm::vec3 pos, bool checkForDist);
    // The shaking itself; shakes may overlap.
    engine::Routine Shake(float _duration, float _magnitude);

  protected:
    void OnFirstFrame() override;
    // Hiding the object ends its shakes: it goes back to rest.
    void OnDisabled() override;

  private:
    bool CloseToPlayer(const glm::vec3& pos) const;

    int shaking_ = 0;
    glm::vec3 rest_{0.0f};
    engine::Random random_;
};
