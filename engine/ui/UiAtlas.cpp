#include "engine/ui/UiAtlas.h"

#include "engine/ui/SpriteArt.h"

namespace engine {

UiAtlas::UiAtlas(const std::filesystem::path& fontFile) : image_(kSize, kSize, glm::u8vec4(255, 255, 255, 0)) {
    font_.Load(fontFile, image_, 0, 0, kSize, kFontRows);
    const int perRow = kSize / kSpriteCell;
    const float k = 1.0f / static_cast<float>(kSize);
    int i = 0;
    for (const std::string& kind : SpriteArt::Kinds()) {
        const int x = (i % perRow) * kSpriteCell;
        const int y = kFontRows + (i / perRow) * kSpriteCell;
        SpriteArt::Paint(kind, image_, x, y, kSpriteCell);
        // Half a pixel in from the cell edge so filtering never reads the neighbour.
        sprites_.emplace(kind, glm::vec4(x + 0.5f, y + 0.5f, x + kSpriteCell - 0.5f, y + kSpriteCell - 0.5f) * k);
        ++i;
    }
    // A 4 x 4 white block in the last corner for untextured rectangles.
    for (int y = kSize - 4; y < kSize; ++y)
        for (int x = kSize - 4; x < kSize; ++x) image_.Set(x, y, glm::u8vec4(255));
    white_ = glm::vec4(kSize - 2.5f, kSize - 2.5f, kSize - 1.5f, kSize - 1.5f) * k;
}

glm::vec4 UiAtlas::SpriteRect(std::string_view kind) const {
    const auto it = sprites_.find(kind);
    return it == sprites_.end() ? white_ : it->second;
}

}  // namespace engine
