/*
 * Checks the helpers behind image loading. imageKindOf tells a buffer's format from its bytes and
 * refuses buffers whose headers promise more than they hold. announcedSize reads width and height
 * from the header of the kind it is given. imageShapeFits checks width × height × bytes per pixel
 * against the data size and a per-side limit. findFileIgnoringCase resolves a path whose file name
 * differs only in letter case. Small builders make Targa and PNG buffers so that each case can
 * bend one header field.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/support/child_process.h"
#include "assets/image_file.h"

namespace {

// Builds an 18-byte Targa header with the image type at offset 2, little-endian width and height
// at 12 and 14, and bits per pixel at 16, followed by pixelBytes zeros. For 2×2 at 24 bits, 12
// pixel bytes make a complete 30-byte buffer.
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

// A signature, an IHDR chunk of the given length (13 is right) and IEND.
std::vector<unsigned char> pngWithChunkLength(unsigned length)
{
    // The 8-byte PNG signature, then the IHDR length as four big-endian bytes, then the chunk
    // type. The length is written exactly as given, so callers can make it lie.
    std::vector<unsigned char> b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n',
                                    static_cast<unsigned char>(length >> 24), static_cast<unsigned char>(length >> 16),
                                    static_cast<unsigned char>(length >> 8), static_cast<unsigned char>(length),
                                    'I', 'H', 'D', 'R'};
    // Thirteen zero bytes of IHDR data and four zero bytes where its CRC goes. Width and height
    // stay zero unless a caller sets bytes 16 to 23.
    b.resize(b.size() + 13 + 4, 0);
    // An IEND chunk of length zero, twelve bytes in all, which makes the whole buffer 45 bytes.
    const unsigned char end[] = {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82};
    b.insert(b.end(), end, end + 12);
    return b;
}

// Takes the vector by value, so the caller's copy is untouched. count must not exceed the size.
std::vector<unsigned char> withoutLast(std::vector<unsigned char> bytes, std::size_t count)
{
    bytes.resize(bytes.size() - count);
    return bytes;
}

}  // namespace

TEST(ImageKind, IsToldByContentNotByName)
{
    struct Case {
        const char* what;
        std::vector<unsigned char> bytes;
        ImageKind kind;
    };
    // Only the "BM" mark is set; the other 58 bytes stay zero and the buffer is still expected to
    // count as BMP.
    std::vector<unsigned char> bmp(60, 0);
    bmp[0] = 'B';
    bmp[1] = 'M';
    // Each refused Targa bends one thing. One has 5 of the 12 needed pixel bytes. One has
    // 65535×65535 pixels at 4 bytes each, needing over 17 billion bytes against 141. The others
    // have a zero width or a depth of 7 bits. The netpbm header is a format the sniffer is
    // expected to call Unknown.
    const Case cases[] = {
        {"png", pngWithChunkLength(13), ImageKind::Png},
        {"png chunk longer than the file", pngWithChunkLength(0x7FFFFFF0), ImageKind::Unknown},
        {"png without its end", withoutLast(pngWithChunkLength(13), 12), ImageKind::Unknown},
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
    // The data size must cover width × height × bpp: 4×4×3 is 48 and fits, but 4×4×4 is 64 and
    // does not. A side of exactly 16384 is allowed, while 16385 is refused even with 2^40 bytes of
    // data. A zero or negative side is refused.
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
    // Opening for writing and closing at once leaves an empty file to be found.
    std::fclose(std::fopen((folder + "/test.png").c_str(), "w"));
    EXPECT_EQ(findFileIgnoringCase(folder + "/test.png"), folder + "/test.png");
    // Any mix of case in the file name resolves to the name on disk. A name with no match, or a
    // folder that does not exist, gives an empty string.
    EXPECT_EQ(findFileIgnoringCase(folder + "/TEST.PNG"), folder + "/test.png");
    EXPECT_EQ(findFileIgnoringCase(folder + "/Test.Png"), folder + "/test.png");
    EXPECT_EQ(findFileIgnoringCase(folder + "/other.png"), "");
    EXPECT_EQ(findFileIgnoringCase(folder + "/missing/test.png"), "");
}

TEST(ImageKind, HeadersAnnounceTheirSizeBeforeDecoding)
{
    struct Case {
        const char* what;
        std::vector<unsigned char> bytes;
        long long width, height;
    };
    std::vector<unsigned char> png = pngWithChunkLength(13);
    png[18] = 0x01;  // width 256
    png[21] = 0x01;  // height 65538
    png[23] = 0x02;
    // A minimal JPEG: start of image, an APP0 segment of length 4, then a baseline frame header of
    // length 11 with precision 8. The header carries height 0x0030 (48) and width 0x0040 (64),
    // both big-endian.
    std::vector<unsigned char> jpeg = {0xFF, 0xD8, 0xFF, 0xE0, 0, 4, 0, 0, 0xFF, 0xC0, 0, 11, 8, 0x00, 0x30, 0x00, 0x40, 3, 0, 0};
    std::vector<unsigned char> bmp(60, 0);
    bmp[0] = 'B';
    bmp[1] = 'M';
    bmp[14] = 40;
    bmp[18] = 0x20;                                   // width 32
    bmp[22] = 0xF0, bmp[23] = bmp[24] = bmp[25] = 0xFF;  // height -16: rows from the top
    // A buffer that imageKindOf refuses announces 0×0, and so does a JPEG cut before its frame
    // header. The 300×2 Targa at 8 bits needs exactly 600 pixel bytes; 300 goes in as 0x2C and
    // 0x01.
    const Case cases[] = {
        {"png", png, 256, 65538},
        {"png cut short", std::vector<unsigned char>(png.begin(), png.begin() + 20), 0, 0},  // no longer a png
        {"jpeg", jpeg, 64, 48},
        {"jpeg without a frame", std::vector<unsigned char>(jpeg.begin(), jpeg.begin() + 8), 0, 0},
        {"bmp", bmp, 32, 16},
        {"targa", targaHeader(2, 300, 2, 8, 600), 300, 2},
    };
    for (const Case& c : cases) {
        const ImageSize size = announcedSize(c.bytes, imageKindOf(c.bytes));
        EXPECT_EQ(size.width, c.width) << c.what;
        EXPECT_EQ(size.height, c.height) << c.what;
    }
}
