/*
 * Paints named shapes into square pixel cells by evaluating distance functions. LayersOf turns a
 * kind into layers, each a signed distance and a colour, ordered from bottom to top; Paint samples
 * them at pixel centres, turns distance into edge coverage and blends with Over. The two soft
 * kinds have no layers and take their alpha from SoftAlpha. A new layered kind must be added to
 * both Kinds and LayersOf, since neither list is derived from the other.
 */
#include "engine/ui/SpriteArt.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace engine {
namespace {

using glm::vec2;
using glm::vec4;

constexpr float kPi = 3.14159265f;
// Also used for the flags' borders and the skull's eyes.
const vec4 kRim{0.12f, 0.1f, 0.16f, 1.0f};

// Signed distances in cell units (the cell spans -1..1, y up): negative inside.
float Circle(vec2 p, float r) {
    return glm::length(p) - r;
}
// `half` includes the rounded corners, so `round` must not exceed the smaller half side or the box
// loses its size.
float Box(vec2 p, vec2 half, float round) {
    const vec2 q = glm::abs(p) - half + vec2(round);
    // The first term is the distance outside the inner box and the second the negative depth
    // inside it; one of them is zero.
    return glm::length(glm::max(q, vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - round;
}
float Segment(vec2 p, vec2 a, vec2 b, float r) {
    const vec2 pa = p - a, ba = b - a;
    // Clamping the position along the segment gives round ends. The end points must differ, or
    // this divides by zero.
    const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - r;
}
float Heart(vec2 p) {
    // The shape is symmetric, so only its right half is solved.
    p.x = std::abs(p.x);
    p = (p + vec2(0.0f, 0.7f)) * 0.9f;  // a classic heart built from a circle and a rotated square
    // The circle about (0.25, 0.75) has radius sqrt(2) / 4 and passes through (0, 1) and (0.5,
    // 0.5), where it meets the straight side.
    if (p.y + p.x > 1.0f) return std::sqrt(glm::dot(p - vec2(0.25f, 0.75f), p - vec2(0.25f, 0.75f))) - 0.3536f;
    const float a = glm::dot(p - vec2(0.0f, 1.0f), p - vec2(0.0f, 1.0f));
    const float m = 0.5f * std::max(p.x + p.y, 0.0f);
    const float b = glm::dot(p - vec2(m), p - vec2(m));
    // Takes the nearer of the top notch and the diagonal side x = y; points to the right of that
    // diagonal are outside.
    return std::sqrt(std::min(a, b)) * (p.x - p.y > 0.0f ? 1.0f : -1.0f);
}
float Star(vec2 p, float r, float inner) {
    const float a = std::atan2(p.x, p.y);
    const float sector = 2.0f * kPi / 5.0f;
    // std::fmod keeps the sign of its input, so 100 whole sectors are added to make it positive.
    // The result is 0 along a tip and plus or minus half a sector at a notch.
    const float local = std::fmod(a + 100.0f * sector, sector) - sector / 2.0f;
    // Distance to the star's edge, as the polar line between an outer tip and the inner notch.
    const vec2 q = glm::length(p) * vec2(std::cos(local), std::abs(std::sin(local)));
    const vec2 tip{r, 0.0f};
    const vec2 notch = inner * vec2(std::cos(sector / 2.0f), std::sin(sector / 2.0f));
    const vec2 e = notch - tip;
    const vec2 w = q - tip;
    const float side = e.x * w.y - e.y * w.x;
    const vec2 d = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
    // At the centre w is (-r, 0), which makes side positive, so positive means inside.
    return glm::length(d) * (side < 0.0f ? 1.0f : -1.0f);
}
float Triangle(vec2 p, vec2 a, vec2 b, vec2 c) {
    auto edge = [&](vec2 u, vec2 v) {
        const vec2 e = v - u, w = p - u;
        const vec2 d = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
        // Gives the squared distance to the edge and which side of it the point is on.
        return std::make_pair(glm::dot(d, d), e.x * w.y - e.y * w.x);
    };
    const auto [d1, s1] = edge(a, b);
    const auto [d2, s2] = edge(b, c);
    const auto [d3, s3] = edge(c, a);
    // Accepts either winding, so callers may list the corners clockwise or counter-clockwise.
    const bool inside = (s1 >= 0 && s2 >= 0 && s3 >= 0) || (s1 <= 0 && s2 <= 0 && s3 <= 0);
    return std::sqrt(std::min({d1, d2, d3})) * (inside ? -1.0f : 1.0f);
}

// A shape painted white with a dark rim of `rim` cell units.
struct Layer {
    std::function<float(vec2)> distance;
    vec4 colour;
};

// The grown rim shape goes first and the fill covers its middle: a circle of radius 0.8 leaves a
// dark band out to 0.89.
std::vector<Layer> Outlined(std::function<float(vec2)> d, float rim = 0.09f, vec4 fill = vec4(1.0f)) {
    return {{[d, rim](vec2 p) { return d(p) - rim; }, kRim}, {d, fill}};
}

float Arrow(vec2 p) {
    // The smaller of two distances is the union of the shapes; the figures below are joined the
    // same way.
    return std::min(Box(p - vec2(-0.25f, 0.0f), vec2(0.4f, 0.17f), 0.05f),
                    Triangle(p, vec2(0.05f, 0.55f), vec2(0.8f, 0.0f), vec2(0.05f, -0.55f)));
}
float Cross(vec2 p) {
    return std::min(Segment(p, vec2(-0.55f), vec2(0.55f), 0.17f),
                    Segment(p, vec2(-0.55f, 0.55f), vec2(0.55f, -0.55f), 0.17f));
}
float Bomb(vec2 p) {
    return std::min(Circle(p - vec2(-0.08f, -0.12f), 0.6f), Box(p - vec2(0.28f, 0.5f), vec2(0.14f), 0.04f));
}
float Skull(vec2 p) {
    return std::min(Circle(p - vec2(0.0f, 0.12f), 0.6f), Box(p - vec2(0.0f, -0.45f), vec2(0.32f, 0.2f), 0.08f));
}
float Crown(vec2 p) {
    const float base = Box(p - vec2(0.0f, -0.35f), vec2(0.65f, 0.22f), 0.04f);
    float spikes = 1e9f;
    for (float x : {-0.55f, 0.0f, 0.55f})
        spikes = std::min(spikes, Triangle(p, vec2(x - 0.3f, -0.2f), vec2(x, 0.6f), vec2(x + 0.3f, -0.2f)));
    return std::min(base, spikes);
}
float Child(vec2 p) {
    return std::min(Circle(p - vec2(0.0f, 0.45f), 0.28f), Box(p - vec2(0.0f, -0.35f), vec2(0.3f, 0.4f), 0.25f));
}

// Border, body and a faint white stripe from y 0.14 to 0.38, in that order so each lies over the
// last.
std::vector<Layer> Flag(vec4 colour) {
    return {
        {[](vec2 p) { return Box(p - vec2(0.0f), vec2(0.86f, 0.6f), 0.12f); }, kRim},
        {[](vec2 p) { return Box(p, vec2(0.78f, 0.52f), 0.08f); }, colour},
        {[](vec2 p) { return Box(p - vec2(0.0f, 0.26f), vec2(0.78f, 0.12f), 0.0f); }, vec4(1.0f, 1.0f, 1.0f, 0.35f)}};
}

std::vector<Layer> LayersOf(std::string_view kind) {
    if (kind == "square") return {{[](vec2 p) { return Box(p, vec2(1.0f), 0.0f); }, vec4(1.0f)}};
    if (kind == "rounded") return {{[](vec2 p) { return Box(p, vec2(0.96f), 0.35f); }, vec4(1.0f)}};
    if (kind == "circle") return {{[](vec2 p) { return Circle(p, 0.96f); }, vec4(1.0f)}};
    // The absolute distance to the 0.8 circle, less 0.14, fills the band from radius 0.66 to 0.94.
    if (kind == "ring") return {{[](vec2 p) { return std::abs(Circle(p, 0.8f)) - 0.14f; }, vec4(1.0f)}};
    // Scaling the point up shrinks the heart; dividing the result by the same factor undoes the
    // stretch this puts on distances.
    if (kind == "heart") return Outlined([](vec2 p) { return Heart(p * 1.15f) / 1.15f; });
    if (kind == "star") return Outlined([](vec2 p) { return Star(p, 0.85f, 0.4f); });
    if (kind == "bomb") {
        auto layers = Outlined(Bomb, 0.09f, vec4(0.25f, 0.25f, 0.3f, 1.0f));
        layers.push_back({[](vec2 p) { return Circle(p - vec2(-0.3f, 0.12f), 0.14f); }, vec4(1.0f, 1.0f, 1.0f, 0.8f)});
        layers.push_back(
            {[](vec2 p) { return Star(p - vec2(0.55f, 0.75f), 0.25f, 0.1f); }, vec4(1.0f, 0.75f, 0.2f, 1.0f)});
        return layers;
    }
    if (kind == "arrow") return Outlined(Arrow);
    if (kind == "cross") return Outlined(Cross);
    if (kind == "skull") {
        auto layers = Outlined(Skull);
        for (float x : {-0.24f, 0.24f})
            layers.push_back({[x](vec2 p) { return Circle(p - vec2(x, 0.1f), 0.16f); }, kRim});
        return layers;
    }
    if (kind == "crown") return Outlined(Crown);
    if (kind == "coin") {
        auto layers = Outlined([](vec2 p) { return Circle(p, 0.8f); }, 0.09f, vec4(1.0f, 0.82f, 0.25f, 1.0f));
        layers.push_back({[](vec2 p) { return std::abs(Circle(p, 0.55f)) - 0.06f; }, vec4(0.85f, 0.6f, 0.1f, 1.0f)});
        return layers;
    }
    if (kind == "child") return Outlined(Child);
    if (kind == "flag_red") return Flag({0.9f, 0.25f, 0.25f, 1.0f});
    if (kind == "flag_blue") return Flag({0.25f, 0.5f, 0.95f, 1.0f});
    if (kind == "flag_green") return Flag({0.3f, 0.8f, 0.35f, 1.0f});
    if (kind == "flag_yellow") return Flag({1.0f, 0.85f, 0.25f, 1.0f});
    // Soft kinds and unknown names end up here with no layers.
    return {};
}

// Soft shapes are drawn by their falloff, not by an edge.
float SoftAlpha(std::string_view kind, vec2 p) {
    const float r = glm::length(p);
    // Squared for a gentler tail: halfway out the alpha is 0.25.
    if (kind == "soft") return std::clamp(1.0f - r, 0.0f, 1.0f) * std::clamp(1.0f - r, 0.0f, 1.0f);
    // The scorch: a dark ragged blot, heavier in the middle.
    const float a = std::atan2(p.y, p.x);
    // Whole-number multiples of the angle make the ragged edge close without a seam where atan2
    // wraps.
    const float edge = 0.75f + 0.08f * std::sin(a * 7.0f) + 0.05f * std::sin(a * 13.0f + 1.0f);
    return std::clamp((edge - r) / 0.35f, 0.0f, 1.0f);
}

using glm::vec3;

// Colours are not premultiplied, hence the division by the combined alpha; the zero check keeps it
// defined.
vec4 Over(vec4 below, vec4 above) {
    const float a = above.a + below.a * (1.0f - above.a);
    if (a <= 0.0f) return vec4(0.0f);
    return vec4((vec3(above) * above.a + vec3(below) * below.a * (1.0f - above.a)) / a, a);
}

}  // namespace

const std::vector<std::string>& SpriteArt::Kinds() {
    // UiAtlas places cells by position in this list. It has 3 rows of 8 cells and puts its white
    // block in the last one, so at most 23 kinds fit.
    static const std::vector<std::string> kinds = {
        "square", "rounded", "circle", "ring",     "heart",     "star",       "bomb",        "arrow",  "cross", "skull",
        "crown",  "coin",    "child",  "flag_red", "flag_blue", "flag_green", "flag_yellow", "scorch", "soft"};
    return kinds;
}

bool SpriteArt::IsKnown(std::string_view kind) {
    const auto& k = Kinds();
    return std::find(k.begin(), k.end(), kind) != k.end();
}

void SpriteArt::Paint(std::string_view kind, ImageRgba& image, int x0, int y0, int size) {
    const std::vector<Layer> layers = LayersOf(kind);
    const bool soft = kind == "soft" || kind == "scorch";
    const float pixel = 2.0f / static_cast<float>(size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Samples pixel centres and flips y, as image rows run downwards: at size 128 the
            // first pixel is about (-0.992, 0.992).
            const vec2 p{(static_cast<float>(x) + 0.5f) * pixel - 1.0f, 1.0f - (static_cast<float>(y) + 0.5f) * pixel};
            // Soft kinds keep this white and replace only its alpha.
            vec4 out(1.0f, 1.0f, 1.0f, 0.0f);
            if (soft) out.a = SoftAlpha(kind, p);
            for (const Layer& l : layers) {
                // A ramp one pixel wide smooths the edge: half covered on it, full half a pixel
                // inside, none half a pixel outside.
                const float coverage = std::clamp(0.5f - l.distance(p) / pixel, 0.0f, 1.0f);
                out = Over(out, vec4(vec3(l.colour), l.colour.a * coverage));
            }
            image.SetFloat(x0 + x, y0 + y, out);
        }
}

}  // namespace engine
