/*
 * Checks writePng against a separate decoder. For three sizes, including an odd width and a single
 * row, a patterned image is written, decoded back and must match byte for byte in top-row-first
 * order. A path inside a missing folder must make writePng return false.
 */
#include <gtest/gtest.h>

#include <IL/il.h>

#include "tests/support/child_process.h"
#include "tools/record/png_file.h"
#include "tests/record/recorder_run.h"

namespace {

// Every pixel different from its neighbours and from its mirror images, so a
// flip, a swap of channels or a row stride error all show.
Image pattern(int width, int height)
{
    Image image;
    image.width = width;
    image.height = height;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < 3; ++c)
                image.rgb.push_back(static_cast<unsigned char>(x * 7 + y * 13 + c * 80));
    return image;
}

}  // namespace

TEST(PngFileTest, WritesTheTopRowFirstAsAnotherDecoderReadsIt)
{
    // Initialises DevIL, whose header this file includes, before any PNG is written or decoded.
    ilInit();
    const std::string folder = makeTemporaryFolder("png");
    for (const auto& [width, height] : {std::pair{37, 21}, std::pair{16, 16}, std::pair{320, 1}}) {
        const Image image = pattern(width, height);
        const std::string path = folder + "/frame.png";
        ASSERT_TRUE(writePng(image, path));
        const Image decoded = decodePng(path, width, height);
        ASSERT_EQ(decoded.rgb.size(), image.rgb.size()) << width << "x" << height;
        EXPECT_TRUE(decoded.rgb == image.rgb) << width << "x" << height;
    }
}

TEST(PngFileTest, SaysWhenTheFileCannotBeWritten)
{
    ilInit();
    const std::string folder = makeTemporaryFolder("png");
    EXPECT_FALSE(writePng(pattern(16, 16), folder + "/missing/frame.png"));
}
