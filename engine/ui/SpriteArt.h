#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/render/ImageRgba.h"

namespace engine {

// Draws the procedural sprites into square cells of a picture: white shapes with a dark rim (tinted by the
// image and sprite colours when drawn), flags in their own colours, and soft shapes for effects.
class SpriteArt {
  public:
    // Every sprite kind, in atlas order.
    static const std::vector<std::string>& Kinds();
    static bool IsKnown(std::string_view kind);
    // Paints `kind` into the cell of `size` pixels whose top-left corner is (x, y).
    static void Paint(std::string_view kind, ImageRgba& image, int x, int y, int size);
};

}  // namespace engine
