/*
 * Tests shrinkFrame, which reduces a frame drawn at factor times its recorded width and height to
 * the recorded size. It averages each factor-by-factor block of three-byte pixels, one channel at
 * a time. For example, the red bytes 10, 12, 14, 16 of the first block average to 13.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tools/record/shrink_frame.h"

// A supersampled frame shrunk to its recorded size: each pixel the rounded
// mean of its own block, channels and rows kept apart.
TEST(ShrinkFrameTest, EachPixelIsTheRoundedMeanOfItsBlock)
{
    struct Case {
        const char* what;
        int width;
        int height;
        int factor;
        // drawn is width*factor by height*factor pixels, row by row, three bytes each.
        std::vector<unsigned char> drawn;
        std::vector<unsigned char> shrunk;
    };
    // In the stacked case, the lower block's red bytes are 255, 0, 0, 255, which gives 510 / 4 =
    // 127.5, rounded to 128.
    const Case cases[] = {
        {"one block, channels apart", 1, 1, 2,
         {10, 20, 30, 12, 22, 32, 14, 24, 34, 16, 26, 36}, {13, 23, 33}},
        {"a half rounds up", 1, 1, 2, {0, 0, 0, 1, 1, 1, 0, 0, 0, 1, 1, 1}, {1, 1, 1}},
        {"below a half rounds down", 1, 1, 2, {0, 0, 0, 1, 1, 1, 0, 0, 0, 0, 0, 0}, {0, 0, 0}},
        {"white stays white", 1, 1, 2, std::vector<unsigned char>(12, 255), {255, 255, 255}},
        {"two blocks side by side", 2, 1, 2,
         {0, 0, 0, 0, 0, 0, 200, 200, 200, 200, 200, 200,
          0, 0, 0, 0, 0, 0, 100, 100, 100, 100, 100, 100},
         {0, 0, 0, 150, 150, 150}},
        {"two blocks one above the other", 1, 2, 2,
         {9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9,
          0, 0, 0, 255, 0, 0, 0, 0, 0, 255, 0, 0},
         {9, 9, 9, 128, 0, 0}},
        {"factor one copies", 2, 1, 1, {1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 6}},
    };
    for (const Case& c : cases) {
        // out starts with a stray byte, so an exact match shows shrinkFrame replaces out's
        // contents rather than appending to them.
        std::vector<unsigned char> out = {7};
        shrinkFrame(c.drawn.data(), c.width, c.height, c.factor, out);
        EXPECT_EQ(out, c.shrunk) << c.what;
    }
}
