/*
 * Keeps a picture as one packed byte array, four bytes per pixel, and does its pixel access,
 * mipmap halving, flipping and PNG output on the CPU. Set ignores coordinates outside the picture,
 * whereas At expects them inside, so HalfSize limits its own before reading. The index arithmetic
 * relies on bytes_ holding width * height * 4 bytes, also after a caller has written through
 * bytes().
 */
#include "engine/render/ImageRgba.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/platform/OutputFile.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include "stb_image_write.h"
#pragma GCC diagnostic pop

namespace engine {

// A negative side counts as 0 and gives an empty picture; cast to size_t unchanged, it would ask
// for a huge buffer.
ImageRgba::ImageRgba(int width, int height, glm::u8vec4 fill)
    : width_(std::max(0, width)), height_(std::max(0, height)) {
    bytes_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4);
    for (std::size_t i = 0; i < bytes_.size(); i += 4)
        for (int c = 0; c < 4; ++c) bytes_[i + static_cast<std::size_t>(c)] = fill[c];
}

glm::u8vec4 ImageRgba::At(int x, int y) const {
    const std::size_t i =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4;
    return {bytes_[i], bytes_[i + 1], bytes_[i + 2], bytes_[i + 3]};
}

void ImageRgba::Set(int x, int y, glm::u8vec4 colour) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    const std::size_t i =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4;
    for (int c = 0; c < 4; ++c) bytes_[i + static_cast<std::size_t>(c)] = colour[c];
}

void ImageRgba::SetFloat(int x, int y, const glm::vec4& colour) {
    // Clamping comes first because converting an out-of-range float to a byte is undefined. Adding
    // 0.5 rounds to the nearest: 0.5 becomes 127.5 + 0.5 = 128.
    Set(x, y, glm::u8vec4(glm::clamp(colour, 0.0f, 1.0f) * 255.0f + 0.5f));
}

ImageRgba ImageRgba::HalfSize() const {
    ImageRgba half(std::max(1, width_ / 2), std::max(1, height_ / 2));
    for (int y = 0; y < half.height_; ++y)
        for (int x = 0; x < half.width_; ++x) {
            // Past an odd last column or row, or a side already 1 pixel long, the edge pixel stands in.
            const int x0 = std::min(2 * x, width_ - 1), x1 = std::min(2 * x + 1, width_ - 1);
            const int y0 = std::min(2 * y, height_ - 1), y1 = std::min(2 * y + 1, height_ - 1);
            // Summed as ints, since four bytes can reach 1020; the + 2 rounds the mean, so a sum
            // of 6 gives 8 / 4 = 2.
            const glm::ivec4 sum =
                glm::ivec4(At(x0, y0)) + glm::ivec4(At(x1, y0)) + glm::ivec4(At(x0, y1)) + glm::ivec4(At(x1, y1));
            half.Set(x, y, glm::u8vec4((sum + 2) / 4));
        }
    return half;
}

void ImageRgba::FlipRows() {
    const std::size_t row = static_cast<std::size_t>(width_) * 4;
    // Going past half the height would swap the rows back. With 5 rows, 0 and 4 then 1 and 3
    // change places and row 2 stays.
    for (int y = 0; y < height_ / 2; ++y)
        std::swap_ranges(bytes_.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y) * row),
                         bytes_.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y + 1) * row),
                         bytes_.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(height_ - 1 - y) * row));
}

void ImageRgba::WritePng(const std::filesystem::path& file) const {
    if (width_ == 0 || height_ == 0) throw std::runtime_error(file.string() + ": cannot write an empty picture");
    // Encoded in memory and written through OutputFile, so a full disk is reported instead of leaving a
    // truncated picture behind.
    std::string png;
    // Appends whatever the encoder hands over, in however many calls, to the string passed as
    // context.
    const auto append = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
    };
    if (!stbi_write_png_to_func(append, &png, width_, height_, 4, bytes_.data(), width_ * 4))
        throw std::runtime_error(file.string() + ": cannot encode the PNG picture");
    OutputFile::WriteAll(file, png);
}

}  // namespace engine
