#pragma once

#include <filesystem>
#include <glm/glm.hpp>
#include <map>
#include <string>
#include <string_view>

#include "engine/render/ImageRgba.h"
#include "engine/ui/Font.h"

namespace engine {

// The one picture the whole screen interface draws from: the baked font, every procedural sprite, and a white
// corner for plain rectangles, so the interface is drawn in a single batch.
class UiAtlas {
  public:
    static constexpr int kSize = 1024;
    static constexpr int kFontRows = 640;
    static constexpr int kSpriteCell = 128;

    // Throws std::runtime_error naming the font file when it cannot be read.
    explicit UiAtlas(const std::filesystem::path& fontFile);

    const ImageRgba& image() const { return image_; }
    const Font& font() const { return font_; }
    // Texture rectangle (uv min, uv max; rows from the top) of a sprite kind; the white corner for unknown kinds.
    glm::vec4 SpriteRect(std::string_view kind) const;
    glm::vec4 WhiteRect() const { return white_; }

  private:
    ImageRgba image_;
    Font font_;
    std::map<std::string, glm::vec4, std::less<>> sprites_;
    glm::vec4 white_{0.0f};
};

}  // namespace engine
