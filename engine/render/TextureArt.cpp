/*
 * Draws grey patterns from formulas. A name is looked up in one table that pairs it with a
 * function giving the grey at a point in 0..1, and Make calls that function for each texel.
 * Several patterns build on a shared lattice noise or a distance to the nearest cell edge, and
 * none keeps state between calls. The checker and grid take their numbers from the header, as a
 * mesh shader computes them too; changing a formula here parts the two looks.
 */
#include "engine/render/TextureArt.h"

#include <array>
#include <cmath>
#include <functional>

namespace engine {
namespace {

using Shader = std::function<float(float u, float v)>;  // grey level from texture coordinates in 0..1

// A smooth hash-based value noise, so every texture is the same on every run.
float Hash(int x, int y) {
    unsigned h = static_cast<unsigned>(x) * 374761393u + static_cast<unsigned>(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xffffu) / 65535.0f;
}

float Noise(float u, float v, int cells) {
    const float x = u * static_cast<float>(cells);
    const float y = v * static_cast<float>(cells);
    const int xi = static_cast<int>(std::floor(x));
    const int yi = static_cast<int>(std::floor(y));
    const float fx = x - static_cast<float>(xi);
    const float fy = y - static_cast<float>(yi);
    // Lattice corners wrap, so the right edge meets the left without a seam: with 8 cells, u =
    // 0.99 lies between corner 7 and corner 8, which becomes 0. Adding cells before the second
    // remainder brings a negative index into range, -1 to 7.
    auto at = [cells](int a, int b) { return Hash(((a % cells) + cells) % cells, ((b % cells) + cells) % cells); };
    const float sx = fx * fx * (3 - 2 * fx);
    const float sy = fy * fy * (3 - 2 * fy);
    const float top = at(xi, yi) + (at(xi + 1, yi) - at(xi, yi)) * sx;
    const float bottom = at(xi, yi + 1) + (at(xi + 1, yi + 1) - at(xi, yi + 1)) * sx;
    return top + (bottom - top) * sy;
}

// Distance from the nearest cell edge, in cell units (0 at the edge, 0.5 at the centre).
float EdgeDistance(float x, float y) {
    const float fx = x - std::floor(x);
    const float fy = y - std::floor(y);
    return std::min(std::min(fx, 1 - fx), std::min(fy, 1 - fy));
}

float Checker(float u, float v) {
    using L = TextureArt::CheckerLook;
    const float x = u * L::kCells;
    const float y = v * L::kCells;
    const bool dark = (static_cast<int>(std::floor(x)) + static_cast<int>(std::floor(y))) % 2 != 0;
    const float bevel = std::min(1.0f, EdgeDistance(x, y) / L::kBevel);
    return (dark ? L::kDark : 1.0f) * (1.0f - L::kBevelDepth + L::kBevelDepth * bevel);
}

float Bricks(float u, float v) {
    const float y = v * 4.0f;
    const float row = std::floor(y);
    const float x = u * 2.0f + (static_cast<int>(row) % 2 == 0 ? 0.0f : 0.5f);
    const float mortar = std::min(1.0f, EdgeDistance(x, y) / 0.06f);
    const float shade = 0.9f + 0.1f * Hash(static_cast<int>(std::floor(x)), static_cast<int>(row));
    return mortar < 1.0f ? 0.62f + 0.3f * mortar : shade;
}

float Water(float u, float v) {
    const float n = Noise(u, v, 8) * 0.6f + Noise(u, v, 16) * 0.4f;
    // Two whole turns across u, added to a noise that wraps, let the ripples join up at the
    // texture's edges.
    const float ripple = 0.5f + 0.5f * std::sin((n * 6.0f + u * 2.0f) * 6.2831853f);
    return 0.82f + 0.18f * ripple * ripple;
}

float Stripes(float u, float) {
    return std::fmod(std::floor(u * 8.0f), 2.0f) == 0.0f ? 1.0f : 0.8f;
}
float NoiseTexture(float u, float v) {
    return 0.85f + 0.15f * Noise(u, v, 16);
}
float Wood(float u, float v) {
    return 0.8f + 0.2f * std::sin((u * 12.0f + 2.0f * Noise(u, v, 4)) * 3.14159f);
}
float Grid(float u, float v) {
    using L = TextureArt::GridLook;
    // A cell is 32 texels, so texel centres 0.5 texel from an edge (0.016 cell) are on a line and
    // those at 1.5 (0.047) are not: lines come out two texels wide.
    return EdgeDistance(u * L::kCells, v * L::kCells) < L::kHalfLine ? L::kLineGrey : 1.0f;
}

struct Named {
    std::string_view name;
    float (*shader)(float, float);
};
// Both lookups walk this table, so one entry here makes a name known and drawable; the array's
// count has to grow with it.
constexpr std::array<Named, 7> kTextures = {{{TextureArt::CheckerLook::kName, Checker},
                                             {"bricks", Bricks},
                                             {"water", Water},
                                             {"stripes", Stripes},
                                             {"noise", NoiseTexture},
                                             {"wood", Wood},
                                             {TextureArt::GridLook::kName, Grid}}};

}  // namespace

bool TextureArt::IsKnown(std::string_view name) {
    for (const Named& t : kTextures)
        if (t.name == name) return true;
    return false;
}

ImageRgba TextureArt::Make(std::string_view name) {
    // White to begin with, which is what a name missing from the table gets back.
    ImageRgba image(kSize, kSize, glm::u8vec4(255));
    for (const Named& t : kTextures) {
        if (t.name != name) continue;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                const float g =
                    t.shader((static_cast<float>(x) + 0.5f) / kSize, (static_cast<float>(y) + 0.5f) / kSize);
                image.SetFloat(x, y, glm::vec4(g, g, g, 1.0f));
            }
    }
    return image;
}

}  // namespace engine
