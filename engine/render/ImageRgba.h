#pragma once

#include <cstdint>
#include <filesystem>
#include <glm/glm.hpp>
#include <vector>

namespace engine {

// An 8-bit RGBA picture, rows from the top.
class ImageRgba {
  public:
    ImageRgba() = default;
    ImageRgba(int width, int height, glm::u8vec4 fill = glm::u8vec4(0));

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }
    std::vector<std::uint8_t>& bytes() { return bytes_; }

    glm::u8vec4 At(int x, int y) const;
    void Set(int x, int y, glm::u8vec4 colour);
    // Sets a pixel from a 0..1 colour.
    void SetFloat(int x, int y, const glm::vec4& colour);
    // The picture at half the width and height (at least 1 x 1), each pixel the mean of the 2 x 2 it covers:
    // the next level of a mipmap chain.
    ImageRgba HalfSize() const;
    // Turns the picture upside down (GL reads rows from the bottom).
    void FlipRows();

    // Writes a PNG; throws std::runtime_error naming the file when it cannot.
    void WritePng(const std::filesystem::path& file) const;

  private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> bytes_;
};

}  // namespace engine
