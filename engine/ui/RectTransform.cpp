/*
 * Resolves anchored rectangles to screen pixels by recursing up the parent chain. Screen reads the
 * canvas size and scale once through View; ScreenIn and ParentScreen then call each other until no
 * parent rectangle is left, where the full screen takes its place. SetScreenPosition inverts the
 * same pivot formula, and ScreenCorners adds rotation and scale as a last step.
 */
#include "engine/ui/RectTransform.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {

// The nearest rectangle above `object`, stopping at (and excluding) a canvas object.
const RectTransform* ParentRect(const SceneObject& object) {
    // A canvas object is laid out against the whole screen, even with other rectangles above it.
    if (object.GetComponent<Canvas>()) return nullptr;
    // Parents without a RectTransform are skipped, not treated as the top level.
    for (const SceneObject* o = object.parent(); o; o = o->parent()) {
        if (o->GetComponent<Canvas>()) return nullptr;
        if (const auto* r = o->GetComponent<RectTransform>()) return r;
    }
    return nullptr;
}

// Turns and scales `p` about `pivot` by the object's local z rotation and x, y scale.
glm::vec2 TurnAndScale(const Transform& t, const glm::vec2& pivot, const glm::vec2& p) {
    // Scaling comes before turning, so it acts along the rectangle's own axes.
    const glm::vec3 scaled = glm::vec3((p - pivot) * glm::vec2(t.localScale()), 0.0f);
    const glm::vec3 turned = t.localRotation() * scaled;
    return pivot + glm::vec2(turned);
}

}  // namespace

void RectTransform::Fields(FieldVisitor& v) {
    v.Field("anchorMin", anchorMin_, field::Range(0, 1));
    v.Field("anchorMax", anchorMax_, field::Range(0, 1));
    v.Field("pivot", pivot_);
    v.Field("sizeDelta", sizeDelta_, field::Units("reference pixels"));
}

glm::vec2 RectTransform::anchoredPosition() const {
    return glm::vec2(transform().localPosition());
}

void RectTransform::SetAnchoredPosition(const glm::vec2& position) {
    transform().SetLocalPosition({position, transform().localPosition().z});
}

Canvas* RectTransform::canvas() const {
    for (const SceneObject* o = &object(); o; o = o->parent())
        if (auto* c = o->GetComponent<Canvas>()) return c;
    return nullptr;
}

RectTransform::CanvasView RectTransform::View() const {
    const Canvas* c = canvas();
    // Without a canvas the screen has zero size and the scale is 1, so offsets count as pixels
    // from the origin.
    if (!c) return {};
    const glm::vec2 screen = c->screenSize();
    return {screen, c->scaleFactor(screen)};
}

RectTransform::ScreenRect RectTransform::ParentScreen(const CanvasView& view) const {
    if (const RectTransform* parent = ParentRect(object())) return parent->ScreenIn(view);
    ScreenRect full;
    full.size = view.screen;
    return full;
}

RectTransform::ScreenRect RectTransform::Screen() const {
    return ScreenIn(View());
}

RectTransform::ScreenRect RectTransform::ScreenIn(const CanvasView& view) const {
    const ScreenRect parent = ParentScreen(view);
    // The canvas's own rectangle fills the screen; its anchors, position and sizeDelta are
    // ignored.
    if (object().GetComponent<Canvas>()) return {parent.min, parent.size, parent.min + parent.size * pivot_};
    const glm::vec2 lo = parent.min + anchorMin_ * parent.size;
    const glm::vec2 hi = parent.min + anchorMax_ * parent.size;
    ScreenRect r;
    // With anchors 0 and 1 in an 800 pixel parent, sizeDelta -100 at scale 2 gives 800 - 200 =
    // 600; a larger inset stops at 0.
    r.size = glm::max(hi - lo + sizeDelta_ * view.scale, glm::vec2(0.0f));
    r.pivot = lo + (hi - lo) * pivot_ + anchoredPosition() * view.scale;
    r.min = r.pivot - r.size * pivot_;
    return r;
}

void RectTransform::SetScreenPosition(const glm::vec2& pixels) {
    const CanvasView view = View();
    const ScreenRect parent = ParentScreen(view);
    const glm::vec2 lo = parent.min + anchorMin_ * parent.size;
    const glm::vec2 hi = parent.min + anchorMax_ * parent.size;
    SetAnchoredPosition((pixels - (lo + (hi - lo) * pivot_)) / (view.scale > 0.0f ? view.scale : 1.0f));
}

std::array<glm::vec2, 4> RectTransform::ScreenCorners() const {
    const ScreenRect r = Screen();
    std::array<glm::vec2, 4> corners = {r.min, r.min + glm::vec2(r.size.x, 0.0f), r.min + r.size,
                                        r.min + glm::vec2(0.0f, r.size.y)};
    // Works from this rectangle outwards, so each ancestor's turn also carries the turns already
    // applied below it.
    for (const RectTransform* rect = this; rect; rect = ParentRect(rect->object())) {
        const glm::vec2 pivot = rect->Screen().pivot;
        for (glm::vec2& c : corners) c = TurnAndScale(rect->transform(), pivot, c);
    }
    return corners;
}

}  // namespace engine
