#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

// The root of a screen-interface layer. Its rectangle is the whole screen (the main camera's pixel size, so
// headless runs lay out exactly as windowed ones); canvas units scale from `referenceResolution` to the screen,
// matching width (0) or height (1) or in between (`matchWidthOrHeight`). Layers draw in `sortingOrder`, then
// scene order, after the 3D scene.
class Canvas : public Component {
  public:
    // The layout size the game's interface is drawn for, also the screen assumed when there is no camera.
    static constexpr glm::vec2 kDefaultReferenceResolution{1280.0f, 720.0f};  // [Units: pixels]

    void Fields(FieldVisitor& v) override;

    const glm::vec2& referenceResolution() const { return referenceResolution_; }
    void SetReferenceResolution(const glm::vec2& r) { referenceResolution_ = r; }
    float matchWidthOrHeight() const { return matchWidthOrHeight_; }
    void SetMatchWidthOrHeight(float match) { matchWidthOrHeight_ = match; }
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

    // Screen size in pixels.
    glm::vec2 screenSize() const;
    // Screen pixels per canvas unit.
    float scaleFactor() const { return scaleFactor(screenSize()); }
    // The same on a screen of `screen` pixels, for a caller that has asked screenSize() already.
    float scaleFactor(const glm::vec2& screen) const;

  private:
    glm::vec2 referenceResolution_ = kDefaultReferenceResolution;
    float matchWidthOrHeight_ = 0.5f;
    // The last scale worked out and what it was worked out from: every screen-placed widget asks each frame.
    struct Scale {
        glm::vec2 screen{-1.0f};
        glm::vec2 reference{-1.0f};
        float match = -1.0f;
        float factor = 1.0f;
    };
    mutable Scale scale_;
    int sortingOrder_ = 0;
};

}  // namespace engine
