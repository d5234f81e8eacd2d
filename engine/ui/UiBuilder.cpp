/*
 * Collects the active images, texts and joysticks of a scene, sorts them by canvas order and turns
 * each into coloured, textured triangles in the caller's list. Build stores the scene and output
 * pointers that the Add functions read, so those functions work only from within a Build call.
 * Corners supplies the screen rectangle or the scale of an element, and the drawing functions cut,
 * split or place it. Apart from the radial fan, all geometry goes through AddQuad, at six vertices
 * a quad.
 */
#include "engine/ui/UiBuilder.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiAtlas.h"

namespace engine {
namespace {

constexpr float kPi = 3.14159265f;
constexpr float kDefaultSize = 100.0f;

// Without a main camera the reference resolution stands in, which makes DefaultScale come out as
// 1.
glm::vec2 ScreenSize(const Scene& scene) {
    const SceneObject* o = scene.mainCamera();
    const Camera* c = o ? o->GetComponent<Camera>() : nullptr;
    return c ? glm::vec2(c->pixelWidth(), c->pixelHeight()) : Canvas::kDefaultReferenceResolution;
}

// The search starts at the object itself and climbs, so the nearest canvas wins; null means the
// element belongs to no canvas.
const Canvas* CanvasOf(const SceneObject& object) {
    for (const SceneObject* o = &object; o; o = o->parent())
        if (const auto* c = o->GetComponent<Canvas>()) return c;
    return nullptr;
}

// The default layer's scale: the geometric mean of the width and height ratios.
float DefaultScale(const Scene& scene) {
    const glm::vec2 s = ScreenSize(scene) / Canvas::kDefaultReferenceResolution;
    // A screen twice the reference width at the same height gives sqrt(2 * 1), about 1.41.
    return std::sqrt(s.x * s.y);
}

glm::vec2 Lerp(glm::vec2 a, glm::vec2 b, float t) {
    return a + (b - a) * t;
}

}  // namespace

// `scale` is purely an output and is set on both paths. A RectTransform outside any canvas gets 1,
// whereas an element with neither gets DefaultScale.
std::array<glm::vec2, 4> UiBuilder::Corners(const Scene& scene, const SceneObject& object, float& scale) {
    const Canvas* canvas = CanvasOf(object);
    if (const auto* rect = object.GetComponent<RectTransform>()) {
        scale = canvas ? canvas->scaleFactor() : 1.0f;
        return rect->ScreenCorners();
    }
    scale = canvas ? canvas->scaleFactor() : DefaultScale(scene);
    const glm::vec2 centre = ScreenSize(scene) * 0.5f + glm::vec2(object.transform().localPosition()) * scale;
    // With scale 1.5 and a local scale of (2, 1), half is (150, 75), a rectangle of 300 x 150
    // pixels.
    const glm::vec2 half = glm::vec2(kDefaultSize * 0.5f * scale) * glm::vec2(object.transform().localScale());
    return {centre - half, centre + glm::vec2(half.x, -half.y), centre + half, centre + glm::vec2(-half.x, half.y)};
}

void UiBuilder::Build(const Scene& scene, const Input& input, std::vector<Vertex>& out) {
    scene_ = &scene;
    out_ = &out;
    // Clearing keeps the vector's capacity, so a caller that passes the same vector again avoids
    // most reallocation.
    out.clear();
    struct Item {
        int order;
        std::size_t index;
        const Component* component;
    };
    std::vector<Item> items;
    const auto& components = scene.components();
    for (std::size_t i = 0; i < components.size(); ++i) {
        const Component* c = components[i];
        if (!c->isActiveAndEnabled()) continue;
        // The drawing loop below ends in an unchecked static_cast to Joystick, which is valid only
        // because this filter lets just these three types in. A new drawable type needs a branch
        // in both places.
        if (!dynamic_cast<const Image*>(c) && !dynamic_cast<const Text*>(c) && !dynamic_cast<const Joystick*>(c))
            continue;
        const Canvas* canvas = CanvasOf(c->object());
        // Elements outside a canvas get order 0, so they interleave with canvases of order 0 and
        // draw over those with negative orders.
        items.push_back({canvas ? canvas->sortingOrder() : 0, i, c});
    }
    // Stability matters: elements of equal order keep their order in the scene's list, so
    // overlapping ones do not swap.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.order < b.order; });
    for (const Item& item : items) {
        if (const auto* image = dynamic_cast<const Image*>(item.component))
            AddImage(*image);
        else if (const auto* text = dynamic_cast<const Text*>(item.component))
            AddText(*text);
        else
            AddJoystick(*static_cast<const Joystick*>(item.component), input);
    }
}

void UiBuilder::AddQuad(const std::array<glm::vec2, 4>& c, const glm::vec4& uv, const glm::vec4& color) {
    // uv: (u min, v top, u max, v bottom) with rows from the top; corners counter-clockwise from bottom-left.
    const Vertex v0{c[0], {uv.x, uv.w}, color}, v1{c[1], {uv.z, uv.w}, color};
    const Vertex v2{c[2], {uv.z, uv.y}, color}, v3{c[3], {uv.x, uv.y}, color};
    // Both triangles share the diagonal from c[0] to c[2] and keep the winding of the corners.
    out_->insert(out_->end(), {v0, v1, v2, v0, v2, v3});
}

// A clockwise sweep from the top centre covering `fill` of the turn, as a fan of thin slices.
void UiBuilder::AddRadial(const std::array<glm::vec2, 4>& c, const glm::vec4& uv, const glm::vec4& color, float fill) {
    constexpr int kSlices = 48;
    const glm::vec2 centre = (c[0] + c[2]) * 0.5f;
    auto at = [&](float angle) {
        // The point of the rectangle's edge in direction `angle` (0 up, clockwise), in rectangle fractions.
        glm::vec2 d{std::sin(angle), std::cos(angle)};
        // Dividing by the larger component moves the point from the unit circle to the edge of a
        // square: at 45 degrees (0.707, 0.707) becomes (1, 1), the corner. Sine and cosine are
        // never both zero, so the divisor is not zero.
        d /= std::max(std::abs(d.x), std::abs(d.y));
        const glm::vec2 f = d * 0.5f + 0.5f;
        // Blending between all four corners keeps the sweep right for a rotated rectangle too.
        const glm::vec2 pos = Lerp(Lerp(c[0], c[1], f.x), Lerp(c[3], c[2], f.x), f.y);
        return Vertex{pos, {uv.x + (uv.z - uv.x) * f.x, uv.w + (uv.y - uv.w) * f.y}, color};
    };
    const Vertex mid{centre, {(uv.x + uv.z) * 0.5f, (uv.y + uv.w) * 0.5f}, color};
    // Rounding up gives even a tiny fill one slice. A fill of 0.25 makes 12 slices of 7.5 degrees,
    // and since the angles divide the filled turn by this count, the last slice ends exactly at
    // the fill.
    const int slices = static_cast<int>(std::ceil(fill * kSlices));
    for (int i = 0; i < slices; ++i) {
        const float a0 = 2.0f * kPi * fill * static_cast<float>(i) / static_cast<float>(slices);
        const float a1 = 2.0f * kPi * fill * static_cast<float>(i + 1) / static_cast<float>(slices);
        out_->insert(out_->end(), {mid, at(a0), at(a1)});
    }
}

void UiBuilder::AddImage(const Image& image) {
    float scale = 1.0f;
    std::array<glm::vec2, 4> c = Corners(*scene_, image.object(), scale);
    const Sprite* sprite = image.sprite();
    // Without a sprite the white area of the atlas is used, so the image shows as a plain block of
    // its own colour.
    glm::vec4 uv = sprite ? atlas_->SpriteRect(sprite->kind()) : atlas_->WhiteRect();
    const glm::vec4 color = image.color() * (sprite ? sprite->color() : glm::vec4(1.0f));
    const float fill = image.fillAmount();
    if (fill <= 0.0f || color.a <= 0.0f) return;
    // Corners and texture coordinates are cut by the same fraction, so a partial fill crops the
    // picture instead of squeezing it. A horizontal fill of 0.25 over u from 0.2 to 0.6 ends at u
    // 0.3.
    switch (image.fillMethod()) {
        case Image::FillMethod::Horizontal:
            c[1] = Lerp(c[0], c[1], fill);
            c[2] = Lerp(c[3], c[2], fill);
            uv.z = uv.x + (uv.z - uv.x) * fill;
            break;
        case Image::FillMethod::Vertical:
            c[3] = Lerp(c[0], c[3], fill);
            c[2] = Lerp(c[1], c[2], fill);
            // The bottom edge, uv.w, stays fixed and the top moves down towards it, so the image
            // fills upwards.
            uv.y = uv.w + (uv.y - uv.w) * fill;
            break;
        case Image::FillMethod::Radial360:
            // A full turn needs no fan and falls through to the single quad.
            if (fill < 1.0f) return AddRadial(c, uv, color, fill);
            break;
    }
    AddQuad(c, uv, color);
}

void UiBuilder::AddTextLines(const Text& text, const std::array<glm::vec2, 4>& c, float scale, glm::vec2 offset,
                             const glm::vec4& color) {
    const Font& font = atlas_->font();
    const float size = static_cast<float>(text.fontSize()) * scale;
    const float lineHeight = (font.Ascent(size) + font.Descent(size)) * 1.1f;
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t nl; (nl = text.text().find('\n', start)) != std::string::npos; start = nl + 1)
        lines.push_back(text.text().substr(start, nl - start));
    // The rest after the last newline is always a line, even when empty, so "a\n" counts as two
    // lines when the block is centred.
    lines.push_back(text.text().substr(start));
    // Rectangle axes, so rotated and scaled labels turn with their rectangle.
    const glm::vec2 xAxis = c[1] - c[0];
    const glm::vec2 yAxis = c[3] - c[0];
    const float width = glm::length(xAxis);
    const float height = glm::length(yAxis);
    // A rectangle of no width or height falls back to the screen axes, avoiding a division by
    // zero.
    const glm::vec2 ux = width > 0 ? xAxis / width : glm::vec2(1, 0);
    const glm::vec2 uy = height > 0 ? yAxis / height : glm::vec2(0, 1);
    // Centres the block vertically: with height 100 and two lines of 20, it spans 70 down to 30.
    const float blockTop = height * 0.5f + lineHeight * static_cast<float>(lines.size()) * 0.5f;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        float lineWidth = 0.0f;
        const std::vector<Font::Quad> quads = font.LayoutLine(lines[i], size, lineWidth);
        float x = 0.0f;
        // Left alignment keeps x at 0. A centred line wider than the rectangle gets a negative x
        // and overhangs both sides equally.
        if (text.alignment() == Text::Alignment::Center) x = (width - lineWidth) * 0.5f;
        if (text.alignment() == Text::Alignment::Right) x = width - lineWidth;
        const float baseline = blockTop - lineHeight * static_cast<float>(i) - font.Ascent(size) * 1.05f;
        const glm::vec2 origin = c[0] + ux * (x + offset.x) + uy * (baseline + offset.y);
        for (const Font::Quad& q : quads) {
            auto at = [&](glm::vec2 p) { return origin + ux * p.x + uy * p.y; };
            // uvMin belongs to q.min, the bottom-left corner, so its v goes into the bottom slot
            // that AddQuad expects last.
            AddQuad({at(q.min), at({q.max.x, q.min.y}), at(q.max), at({q.min.x, q.max.y})},
                    {q.uvMin.x, q.uvMax.y, q.uvMax.x, q.uvMin.y}, color);
        }
    }
}

void UiBuilder::AddText(const Text& text) {
    if (text.text().empty() || text.color().a <= 0.0f) return;
    float scale = 1.0f;
    const std::array<glm::vec2, 4> c = Corners(*scene_, text.object(), scale);
    // At font size 50 and scale 1 the shadow falls 3 pixels down and 1.8 to the right; small text
    // still gets at least 1 pixel down.
    const float shadow = std::max(1.0f, static_cast<float>(text.fontSize()) * scale * 0.06f);
    // The shadow goes in first so that the text covers it, and its opacity follows the text's.
    AddTextLines(text, c, scale, {shadow * 0.6f, -shadow}, {0.05f, 0.04f, 0.1f, 0.45f * text.color().a});
    AddTextLines(text, c, scale, {0.0f, 0.0f}, text.color());
}

void UiBuilder::AddJoystick(const Joystick& joystick, const Input& input) {
    if (!input.dragging) return;
    float scale = 1.0f;
    // Only the scale is wanted here; the stick is drawn where the drag began, not at the element's
    // rectangle.
    Corners(*scene_, joystick.object(), scale);
    auto disc = [&](glm::vec2 centre, float radius) {
        const glm::vec2 h(radius);
        return std::array<glm::vec2, 4>{centre - h, centre + glm::vec2(h.x, -h.y), centre + h,
                                        centre + glm::vec2(-h.x, h.y)};
    };
    const float base = kStickBaseRadius * scale;
    glm::vec2 knob = input.dragPoint - input.dragStart;
    // Holds the knob's centre within the base: at scale 1 a drag of (190, 0) becomes (95, 0).
    if (glm::length(knob) > base) knob = glm::normalize(knob) * base;
    AddQuad(disc(input.dragStart, base), atlas_->SpriteRect("circle"), {0.1f, 0.1f, 0.15f, 0.25f});
    AddQuad(disc(input.dragStart, base), atlas_->SpriteRect("ring"), {1.0f, 1.0f, 1.0f, 0.7f});
    AddQuad(disc(input.dragStart + knob, kStickKnobRadius * scale), atlas_->SpriteRect("circle"),
            {1.0f, 1.0f, 1.0f, 0.9f});
}

}  // namespace engine
