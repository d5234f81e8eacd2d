/*
 * Finds the screen's size from the main camera and turns it into one scale for the interface,
 * remembering the last result.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"

namespace engine {

void Canvas::Fields(FieldVisitor& v) {
    v.Field("referenceResolution", referenceResolution_, field::Above(0).Units("pixels"));
    v.Field("matchWidthOrHeight", matchWidthOrHeight_, field::Range(0, 1));
    v.Field("sortingOrder", sortingOrder_);
}

glm::vec2 Canvas::screenSize() const {
    const SceneObject* cameraObject = scene().mainCamera();
    const Camera* camera = cameraObject ? cameraObject->GetComponent<Camera>() : nullptr;
    if (!camera) return referenceResolution_;
    return {static_cast<float>(camera->pixelWidth()), static_cast<float>(camera->pixelHeight())};
}

// The geometric blend of the width and height ratios, so a layout keeps its proportions between
// portrait and landscape screens.
float Canvas::scaleFactor(const glm::vec2& screen) const {
    // The key holds the raw settings, so a changed setting or screen misses here and no setter has
    // to clear the cache.
    if (screen == scale_.screen && referenceResolution_ == scale_.reference && matchWidthOrHeight_ == scale_.match)
        return scale_.factor;
    const glm::vec2 ref = glm::max(referenceResolution_, glm::vec2(1.0f));
    const float w = std::clamp(matchWidthOrHeight_, 0.0f, 1.0f);
    // Averaging logarithms lets doubling and halving cancel out: at match 0.5, a screen twice as
    // wide and half as high as the reference gives 0.5 * 1 + 0.5 * -1 = 0, a scale of 1.
    const float logScale = (1.0f - w) * std::log2(screen.x / ref.x) + w * std::log2(screen.y / ref.y);
    scale_ = {screen, referenceResolution_, matchWidthOrHeight_, std::exp2(logScale)};
    return scale_.factor;
}

}  // namespace engine
