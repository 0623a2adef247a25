/*
 * Checks writePng and writePpm, which return an empty string on success and an error text
 * otherwise. Their pixels are read back by decoders other than the writer: ffmpeg for PNG and a
 * small hand-written parser for PPM. Further tests cover writing the same image many times,
 * incompressible noise, overwriting a larger file, refusing bad images or paths without leaving a
 * file, and a full device. Temporary folders and ffmpeg's output come from the child-process test
 * support.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <cctype>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "image/write_bytes.h"
#include "image/write_image.h"
#include "tests/support/child_process.h"

namespace {

// Every pixel different from its neighbours and from its mirror images, so a
// flip, a swap of channels or a row stride error all show.
Image pattern(int width, int height)
{
    // Each byte is (x*7 + y*13 + c*80) mod 256, so (1,0) starts at 7, (0,1) at 13, and the
    // channels of one pixel differ by 80.
    Image image;
    image.width = width;
    image.height = height;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < 3; ++c)
                image.rgb.push_back(static_cast<unsigned char>(x * 7 + y * 13 + c * 80));
    return image;
}

// Decoded by ffmpeg, not by the library that wrote it; empty when unreadable.
std::string decodeWithFfmpeg(const std::string& path)
{
    // rgb24 raw output lists the pixels top row first with three bytes each, so it compares
    // directly with Image::rgb. An unreadable file gives an empty string, which matches no
    // pattern.
    return commandOutput("ffmpeg -v error -i '" + path + "' -f rawvideo -pix_fmt rgb24 - 2>/dev/null");
}

// A binary PPM read by hand: "P6", width, height, maximum, each perhaps after
// comment lines, one white-space byte, then the pixels.
Image readPpm(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::size_t at = 0;
    auto next = [&]() {
        // Skips white space and whole '#' comment lines before each header token.
        while (at < bytes.size() && (std::isspace(static_cast<unsigned char>(bytes[at])) || bytes[at] == '#')) {
            if (bytes[at] == '#')
                at = bytes.find('\n', at);
            else
                ++at;
        }
        const std::size_t start = at;
        while (at < bytes.size() && !std::isspace(static_cast<unsigned char>(bytes[at])))
            ++at;
        return bytes.substr(start, at - start);
    };
    Image image;
    // A wrong magic or maximum returns an image with zero size and no pixels, so the width and
    // height checks fail.
    if (next() != "P6")
        return image;
    image.width = std::stoi(next());
    image.height = std::stoi(next());
    if (next() != "255")
        return image;
    // The +1 steps over the single white-space byte after the maximum; everything after it is
    // pixel data.
    image.rgb.assign(bytes.begin() + static_cast<long>(at) + 1, bytes.end());
    return image;
}

}  // namespace

TEST(WriteImageTest, PngHoldsThePixelsTopRowFirst)
{
    const std::string folder = makeTemporaryFolder("image");
    // 37x21 has an odd row length, 16x16 is square, and 320x1 is a single row.
    for (const auto& [width, height] : {std::pair{37, 21}, std::pair{16, 16}, std::pair{320, 1}}) {
        const Image image = pattern(width, height);
        const std::string path = folder + "/frame.png";
        ASSERT_EQ(writePng(image, path), "");
        const std::string decoded = decodeWithFfmpeg(path);
        // EXPECT_TRUE on == keeps a mismatch from printing both byte strings whole.
        EXPECT_TRUE(decoded == std::string(image.rgb.begin(), image.rgb.end())) << width << "x" << height;
    }
}

TEST(WriteImageTest, PpmHoldsThePixelsTopRowFirst)
{
    const std::string folder = makeTemporaryFolder("image");
    for (const auto& [width, height] : {std::pair{37, 21}, std::pair{1, 9}}) {
        const Image image = pattern(width, height);
        const std::string path = folder + "/frame.ppm";
        ASSERT_EQ(writePpm(image, path), "");
        const Image read = readPpm(path);
        EXPECT_EQ(read.width, width);
        EXPECT_EQ(read.height, height);
        EXPECT_TRUE(read.rgb == image.rgb) << width << "x" << height;
    }
}

TEST(WriteImageTest, WritesTheSameImageAgainAndAgain)
{
    // As the frames of a recording's still final position are written.
    const std::string folder = makeTemporaryFolder("image");
    const Image image = pattern(64, 48);
    for (int i = 0; i < 3; ++i)
        for (auto [writer, extension] : {std::pair{&writePng, ".png"}, std::pair{&writePpm, ".ppm"}}) {
            const std::string path = folder + "/" + std::to_string(i) + extension;
            EXPECT_EQ(writer(image, path), "") << path;
            // More than 100 bytes rules out an empty or header-only file.
            EXPECT_GT(std::filesystem::file_size(path), 100u) << path;
        }
}

TEST(WriteImageTest, NoiseThatDoesNotCompressStillFits)
{
    Image noise;
    noise.width = 301;
    noise.height = 207;
    // A fixed-seed linear congruential generator gives the same noise on every run; state >> 23
    // keeps the top bits, the least regular ones.
    unsigned state = 12345;
    for (int i = 0; i < noise.width * noise.height * 3; ++i) {
        state = state * 1103515245u + 12345u;
        noise.rgb.push_back(static_cast<unsigned char>(state >> 23));
    }
    const std::string path = makeTemporaryFolder("image") + "/noise.png";
    ASSERT_EQ(writePng(noise, path), "");
    EXPECT_TRUE(decodeWithFfmpeg(path) == std::string(noise.rgb.begin(), noise.rgb.end()));
}

TEST(WriteImageTest, ReplacesALargerFileWhole)
{
    const std::string path = makeTemporaryFolder("image") + "/frame.png";
    // The large file is written first, so any stale tail left by the second write would spoil the
    // decode.
    ASSERT_EQ(writePng(pattern(300, 200), path), "");
    const Image small = pattern(5, 4);
    ASSERT_EQ(writePng(small, path), "");
    EXPECT_TRUE(decodeWithFfmpeg(path) == std::string(small.rgb.begin(), small.rgb.end()));
}

TEST(WriteImageTest, RefusesWhatCannotBeWrittenAndLeavesNothing)
{
    const std::string folder = makeTemporaryFolder("image");
    Image shortOfPixels = pattern(4, 4);
    // 10 bytes where a 4x4 image needs 48.
    shortOfPixels.rgb.resize(10);
    const struct {
        const char* what;
        Image image;
        std::string path;
        std::string reason;
    } cases[] = {
        {"pixels missing", shortOfPixels, folder + "/short", "does not match its pixels"},
        {"empty image", Image{}, folder + "/empty", "does not match its pixels"},
        {"folder missing", pattern(2, 2), folder + "/no/such/folder", "No such file or directory"},
    };
    for (const auto& c : cases)
        for (auto [writer, extension] : {std::pair{&writePng, ".png"}, std::pair{&writePpm, ".ppm"}}) {
            const std::string path = c.path + extension;
            const std::string error = writer(c.image, path);
            // The reason is matched as a substring, since the error may carry more text around it.
            EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
            // A refused write must leave no file at all, not even an empty or partial one.
            EXPECT_FALSE(std::filesystem::exists(path)) << c.what;
        }
}

TEST(WriteImageTest, AFullDeviceIsAnErrorAndTheDeviceStays)
{
    struct stat before {};
    // Skips unless /dev/full exists and is a character device.
    if (stat("/dev/full", &before) != 0 || !S_ISCHR(before.st_mode))
        GTEST_SKIP() << "no /dev/full here";
    // Both writeFileBytes and writePng report the system's error text for a write that runs out of
    // space.
    EXPECT_EQ(writeFileBytes("/dev/full", std::vector<unsigned char>(100000, 7)), "No space left on device");
    EXPECT_EQ(writePng(pattern(64, 64), "/dev/full"), "No space left on device");
    struct stat after {};
    // The device must still be a character device afterwards, not replaced by a regular file.
    ASSERT_EQ(stat("/dev/full", &after), 0);
    EXPECT_TRUE(S_ISCHR(after.st_mode));
}
