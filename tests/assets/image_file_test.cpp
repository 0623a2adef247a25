#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "child_process.h"
#include "image_file.h"

namespace {

std::vector<unsigned char> targaHeader(unsigned type, unsigned width, unsigned height, unsigned depth,
                                       std::size_t pixelBytes)
{
    std::vector<unsigned char> b(18 + pixelBytes, 0);
    b[2] = static_cast<unsigned char>(type);
    b[12] = width & 0xFF;
    b[13] = width >> 8;
    b[14] = height & 0xFF;
    b[15] = height >> 8;
    b[16] = static_cast<unsigned char>(depth);
    return b;
}

}  // namespace

TEST(ImageKind, IsToldByContentNotByName)
{
    struct Case {
        const char* what;
        std::vector<unsigned char> bytes;
        ImageKind kind;
    };
    std::vector<unsigned char> bmp(60, 0);
    bmp[0] = 'B';
    bmp[1] = 'M';
    const Case cases[] = {
        {"png", {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0}, ImageKind::Png},
        {"jpeg", {0xff, 0xd8, 0xff, 0xe0}, ImageKind::Jpeg},
        {"bmp", bmp, ImageKind::Bmp},
        {"targa 2x2 rgb", targaHeader(2, 2, 2, 24, 12), ImageKind::Targa},
        {"targa missing pixels", targaHeader(2, 2, 2, 24, 5), ImageKind::Unknown},
        {"targa overflowing size", targaHeader(2, 65535, 65535, 32, 141), ImageKind::Unknown},
        {"targa zero width", targaHeader(2, 0, 2, 24, 12), ImageKind::Unknown},
        {"targa odd depth", targaHeader(2, 2, 2, 7, 12), ImageKind::Unknown},
        {"netpbm", {'P', '6', '\n', '2', ' ', '2', '\n'}, ImageKind::Unknown},
        {"empty", {}, ImageKind::Unknown},
    };
    for (const Case& c : cases)
        EXPECT_EQ(imageKindOf(c.bytes), c.kind) << c.what;
}

TEST(ImageShape, MustFitTheDataAndTheTextureLimit)
{
    struct Case {
        long long width, height, bpp, data;
        bool fits;
    };
    const Case cases[] = {
        {4, 4, 3, 48, true},
        {4, 4, 4, 48, false},
        {0, 4, 3, 48, false},
        {4, 0, 3, 48, false},
        {16384, 1, 3, 49152, true},
        {16385, 1, 3, 1LL << 40, false},
        {65535, 65535, 4, 100, false},
        {-4, 4, 3, 48, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(imageShapeFits(c.width, c.height, c.bpp, c.data, 16384), c.fits)
            << c.width << "x" << c.height << "x" << c.bpp << " in " << c.data;
}

TEST(FindFile, FallsBackToANameThatDiffersOnlyInCase)
{
    const std::string folder = makeTemporaryFolder("case");
    std::fclose(std::fopen((folder + "/test.png").c_str(), "w"));
    EXPECT_EQ(findFileIgnoringCase(folder + "/test.png"), folder + "/test.png");
    EXPECT_EQ(findFileIgnoringCase(folder + "/TEST.PNG"), folder + "/test.png");
    EXPECT_EQ(findFileIgnoringCase(folder + "/Test.Png"), folder + "/test.png");
    EXPECT_EQ(findFileIgnoringCase(folder + "/other.png"), "");
    EXPECT_EQ(findFileIgnoringCase(folder + "/missing/test.png"), "");
}
