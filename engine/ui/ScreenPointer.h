#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

class Camera;
class Image;
class RectTransform;
class SceneObject;
class Sprite;

// A screen pointer shown at a point of the world: over the point, a cross; for a point off the screen (or
// within `margin` pixels of its edge, or behind the camera), an arrow pinned to the edge at the point's side,
// turned to point from a second screen point (the screen's centre unless given) towards it, with a shadow.
// The object's RectTransform is placed; `pointer` is the part that turns; `image` shows the cross or the arrow.
class ScreenPointer : public Component {
  public:
    // What a pointer shows for one target on one camera's screen (pixels from the bottom-left, depth in z).
    struct Pose {
        bool offScreen = false;
        glm::vec3 at{0.0f};    // where the pointer goes
        glm::vec3 to{0.0f};    // the target's screen point
        glm::vec3 from{0.0f};  // the screen point the arrow points away from
        glm::vec3 dir{0.0f};   // unit vector from `from` to `to`
        float angle = 0.0f;    // the arrow's turn in degrees, -180..180, 0 pointing right and 90 up
    };
    // The parts a pose is shown on; any may be empty.
    struct Look {
        RectTransform* place = nullptr;
        RectTransform* pointer = nullptr;
        Image* image = nullptr;
        SceneObject* shadow = nullptr;
        Sprite* arrowSprite = nullptr;
        Sprite* crossSprite = nullptr;
    };

    static constexpr float kDefaultMargin = 100.0f;

    Camera* camera = nullptr;
    RectTransform* pointer = nullptr;
    Image* image = nullptr;
    SceneObject* shadow = nullptr;
    Sprite* arrowSprite = nullptr;
    Sprite* crossSprite = nullptr;
    float margin = kDefaultMargin;

    void Fields(FieldVisitor& v) override;

    // The pose for a target whose screen point is `to`, the arrow pointing away from the screen point `from`,
    // on a screen of `size` pixels. A point behind the camera (negative depth) is mirrored through the centre
    // and counts as off the screen.
    static Pose Aim(glm::vec3 to, glm::vec3 from, glm::vec2 size, float margin);
    // Shows `pose` on `look`: the arrow, turned, with its shadow when off the screen; else the cross, unturned.
    static void Apply(const Pose& pose, const Look& look);

    // Shows the pointer for the world point `target`, the arrow pointing from the screen's centre.
    void Show(const glm::vec3& target);
    // The same, the arrow pointing from the world point `from` on the screen.
    void Show(const glm::vec3& target, const glm::vec3& from);

  protected:
    void OnWake() override;

  private:
    Look MyLook();
};

}  // namespace engine
