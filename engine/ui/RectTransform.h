#pragma once

#include <array>
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

class Canvas;

// A rectangle of the screen interface, laid out inside its parent's rectangle (the canvas for the top level).
// Anchors (fractions of the parent, 0..1, bottom-left origin) give the reference point; the object's local
// position (x, y, in canvas units) moves the pivot from it; `sizeDelta` is the size (added to the anchors'
// span when they differ). The object's local rotation about z and local scale turn and scale the rectangle
// about its pivot.
class RectTransform : public Component {
  public:
    // A rectangle on the screen in pixels from the bottom-left, before rotation and scale.
    struct ScreenRect {
        glm::vec2 min{0.0f};
        glm::vec2 size{0.0f};
        glm::vec2 pivot{0.0f};  // the pivot point in screen pixels
    };

    void Fields(FieldVisitor& v) override;

    const glm::vec2& anchorMin() const { return anchorMin_; }
    const glm::vec2& anchorMax() const { return anchorMax_; }
    void SetAnchors(const glm::vec2& min, const glm::vec2& max) {
        anchorMin_ = min;
        anchorMax_ = max;
    }
    const glm::vec2& pivot() const { return pivot_; }
    void SetPivot(const glm::vec2& pivot) { pivot_ = pivot; }
    const glm::vec2& sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(const glm::vec2& size) { sizeDelta_ = size; }
    // The pivot's offset from the anchor point, in canvas units: the object's local x and y.
    glm::vec2 anchoredPosition() const;
    void SetAnchoredPosition(const glm::vec2& position);

    // The canvas this rectangle belongs to (the nearest one on the object or above it), or null.
    Canvas* canvas() const;
    // Where the rectangle lies on the screen now.
    ScreenRect Screen() const;
    // Places the pivot on a screen point (pixels from the bottom-left), e.g. one from Camera::WorldToScreenPoint.
    void SetScreenPosition(const glm::vec2& pixels);
    // The four corners on the screen, rotation and scale applied, counter-clockwise from the bottom-left.
    std::array<glm::vec2, 4> ScreenCorners() const;

  private:
    // The canvas's screen size and its scale from canvas units to pixels, asked once for a whole layout: every
    // rectangle from this one up to the canvas lies on the same canvas.
    struct CanvasView {
        glm::vec2 screen{0.0f};
        float scale = 1.0f;
    };
    CanvasView View() const;
    ScreenRect ScreenIn(const CanvasView& view) const;
    // The parent's rectangle on the screen (the whole screen for a top-level rectangle).
    ScreenRect ParentScreen(const CanvasView& view) const;

    glm::vec2 anchorMin_{0.5f};
    glm::vec2 anchorMax_{0.5f};
    glm::vec2 pivot_{0.5f};
    glm::vec2 sizeDelta_{100.0f};
};

}  // namespace engine
