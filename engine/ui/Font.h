#pragma once

#include <array>
#include <filesystem>
#include <glm/glm.hpp>
#include <string_view>
#include <vector>

#include "engine/render/ImageRgba.h"

namespace engine {

// A TrueType font baked once into a region of a picture (white glyphs, coverage in alpha) for Latin-1 text,
// and laid out in pixels at any size.
class Font {
  public:
    // One glyph on the screen: corners in pixels (y up, from the line's baseline origin) and in the picture
    // (0..1, rows from the top).
    struct Quad {
        glm::vec2 min, max;
        glm::vec2 uvMin, uvMax;
    };
    static constexpr float kBakePixels = 52.0f;

    // Reads the font file and bakes it into `image` at (x, y) within w x h pixels; throws std::runtime_error
    // naming the file when it cannot be read or does not fit.
    void Load(const std::filesystem::path& file, ImageRgba& image, int x, int y, int w, int h);
    bool loaded() const { return loaded_; }

    // The glyphs of one line of UTF-8 text at `size` pixels, and its advance width.
    std::vector<Quad> LayoutLine(std::string_view utf8, float size, float& width) const;
    float Width(std::string_view utf8, float size) const;
    // Distance from the baseline to the top of tall letters and down to descenders, at `size` pixels.
    float Ascent(float size) const { return ascent_ * size / kBakePixels; }
    float Descent(float size) const { return descent_ * size / kBakePixels; }

  private:
    static constexpr int kFirst = 32;
    static constexpr int kCount = 224;  // up to U+00FF
    struct Baked {
        glm::vec2 uvMin, uvMax;
        glm::vec2 offMin, offMax;  // from the pen position, y down, bake pixels
        float advance;
    };
    std::array<Baked, kCount> glyphs_{};
    float ascent_ = 0.0f;
    float descent_ = 0.0f;
    bool loaded_ = false;
};

}  // namespace engine
