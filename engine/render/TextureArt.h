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
    static ImageRgba Make(std::string_view name);
    static bool IsKnown(std::string_view name);
};

}  // namespace engine
