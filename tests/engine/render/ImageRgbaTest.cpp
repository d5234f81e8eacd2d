/*
 * Checks HalfSize, which shrinks a picture by averaging blocks of four pixels: first the rounding
 * of each channel on a small hand-made picture, then sizes and edges for odd and one-pixel-thin
 * ones.
 */
#include <gtest/gtest.h>

#include "engine/render/ImageRgba.h"

namespace {

TEST(ImageRgbaTest, HalfSizeAveragesEachTwoByTwoBlockRoundingToNearest) {
    engine::ImageRgba image(4, 2);
    image.Set(0, 0, {0, 0, 0, 255});
    image.Set(1, 0, {255, 10, 1, 255});
    image.Set(0, 1, {255, 10, 1, 255});
    image.Set(1, 1, {255, 11, 0, 255});
    // The right block is even and fully transparent, so it must come through unchanged, with
    // nothing mixed in from the block beside it.
    for (int y = 0; y < 2; ++y)
        for (int x = 2; x < 4; ++x) image.Set(x, y, {7, 7, 7, 0});
    const engine::ImageRgba half = image.HalfSize();
    ASSERT_EQ(half.width(), 2);
    ASSERT_EQ(half.height(), 1);
    EXPECT_EQ(half.At(0, 0), glm::u8vec4(191, 8, 1, 255));  // 765 / 4 = 191.25, 31 / 4 = 7.75, 2 / 4 = 0.5
    EXPECT_EQ(half.At(1, 0), glm::u8vec4(7, 7, 7, 0));
}

TEST(ImageRgbaTest, HalfSizeOfOddOrThinPicturesKeepsTheEdgeAndStopsAtOnePixel) {
    struct Case {
        int width, height, halfWidth, halfHeight;
    };
    // Sizes round down but not below one: 3 becomes 1, 8 becomes 4 and 1 stays 1.
    for (const Case c : {Case{3, 3, 1, 1}, Case{1, 8, 1, 4}, Case{8, 1, 4, 1}, Case{1, 1, 1, 1}}) {
        engine::ImageRgba image(c.width, c.height, glm::u8vec4(40, 80, 120, 200));
        const engine::ImageRgba half = image.HalfSize();
        EXPECT_EQ(half.width(), c.halfWidth) << c.width << "x" << c.height;
        EXPECT_EQ(half.height(), c.halfHeight) << c.width << "x" << c.height;
        // An even colour stays that colour: the edge stands in for pixels past it, nothing reads outside.
        for (int y = 0; y < half.height(); ++y)
            for (int x = 0; x < half.width(); ++x) EXPECT_EQ(half.At(x, y), glm::u8vec4(40, 80, 120, 200));
    }
}

}  // namespace
