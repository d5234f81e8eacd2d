#pragma once

#include <string_view>

#include "engine/render/ImageRgba.h"

namespace engine {

// The procedural textures materials name, drawn in light greys so a material's colour tints them:
// "checker" (two-tone squares with a soft bevel), "bricks", "water" (ripples), "stripes", "noise", "wood",
// "grid"; anything else is plain white.
class TextureArt {
  public:
    static constexpr int kSize = 256;
    // The checker's look, shared with the mesh shader that computes it per pixel instead of reading the texture.
    struct CheckerLook {
        static constexpr std::string_view kName = "checker";
        static constexpr float kCells = 2.0f;        // squares across the texture, each way
        static constexpr float kDark = 0.86f;        // grey of the dark squares
        static constexpr float kBevel = 0.04f;       // width of the darkened rim inside each square, in squares
        static constexpr float kBevelDepth = 0.07f;  // how much darker the rim is at the square's edge
    };
    // The grid's look, shared the same way: thin lines along the cells' edges.
    struct GridLook {
        static constexpr std::string_view kName = "grid";
        static constexpr float kCells = 8.0f;      // cells across the texture, each way
        static constexpr float kHalfLine = 0.04f;  // a texel within this of a cell's edge is on a line, in cells
        static constexpr float kLineGrey = 0.75f;  // grey of the lines
    };
    static ImageRgba Make(std::string_view name);
    static bool IsKnown(std::string_view name);
};

}  // namespace engine
