/*
 * Tests font lookup and text rasterising: loadFirstFont takes the first path in a list that loads
 * as a face, and rasteriseText turns a UTF-8 string at a pixel size into a coverage bitmap with a
 * width, height and baseline. The two helpers measure a bitmap by the amount and extent of its ink
 * rather than exact pixels, so the checks hold across small rendering differences. Every
 * rasterising test takes its face from installedFont, which fails the test with install advice
 * when no face loads.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "tests/overlay/text_fixture.h"
#include "tools/overlay/text_bitmap.h"

namespace {

// Counts only pixels above 127, so faint antialiased fringes do not add to the area; the tests
// compare these counts between bitmaps.
long inked(const TextBitmap& bitmap)
{
    return std::count_if(bitmap.coverage.begin(), bitmap.coverage.end(), [](unsigned char c) { return c > 127; });
}

// Columns holding any ink, from the first to the last.
int inkedWidth(const TextBitmap& bitmap)
{
    // Unlike inked, any nonzero coverage counts here. With no ink at all, first stays at width and
    // last at -1, so a bitmap 10 wide gives -10.
    int first = bitmap.width, last = -1;
    for (int y = 0; y < bitmap.height; ++y)
        for (int x = 0; x < bitmap.width; ++x)
            if (bitmap.at(x, y) > 0) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
    return last - first + 1;
}

}  // namespace

TEST(FontLookup, FindsDejaVuInBothWeights)
{
    for (FontWeight weight : {FontWeight::Regular, FontWeight::Bold}) {
        const std::optional<Font> font = loadFirstFont(fontPaths(weight));
        // ASSERT stops the loop before the optional is dereferenced when no face loads.
        ASSERT_TRUE(font.has_value()) << FONT_MISSING_ADVICE;
        EXPECT_NE(font->path.find(weight == FontWeight::Bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf"),
                  std::string::npos)
            << font->path;
    }
}

TEST(FontLookup, PathsThatHoldNoFontGiveNothing)
{
    EXPECT_FALSE(loadFirstFont({}).has_value());
    // Both a missing file and an existing file that is not a font give nothing.
    EXPECT_FALSE(loadFirstFont({"/nonexistent/DejaVuSans.ttf", TOVARUNE_SOURCE_DIR "/README.md"}).has_value());
    // A later good path is still found after missing ones.
    std::vector<std::string> paths = {"/nonexistent/DejaVuSans.ttf"};
    const std::vector<std::string> real = fontPaths(FontWeight::Regular);
    paths.insert(paths.end(), real.begin(), real.end());
    EXPECT_TRUE(loadFirstFont(paths).has_value());
    // The advice shown when no face loads must name the package to install.
    EXPECT_NE(std::string(FONT_MISSING_ADVICE).find("install fonts-dejavu-core"), std::string::npos);
}

TEST(TextBitmap, TextBecomesInkInsideTheLineBox)
{
    const Font font = installedFont(FontWeight::Regular);
    const TextBitmap bitmap = rasteriseText(font, "17. Rd8#", 32);
    ASSERT_GT(bitmap.width, 0);
    ASSERT_EQ(bitmap.coverage.size(), static_cast<std::size_t>(bitmap.width) * bitmap.height);
    EXPECT_GT(inked(bitmap), 100);
    // The capital R stands on the baseline and rises about 0.73 em above it.
    int top = bitmap.height, bottom = -1;
    for (int y = 0; y < bitmap.height; ++y)
        for (int x = 0; x < bitmap.width; ++x)
            if (bitmap.at(x, y) > 127) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    // The lowest inked row ends on the baseline, within a pixel. At 32 px the capital's ink should
    // rise about 0.73 × 32 ≈ 23 rows above it, within 2.
    EXPECT_NEAR(bottom + 1, bitmap.baseline, 1);
    EXPECT_NEAR(bitmap.baseline - top, 0.73 * 32, 2);
    EXPECT_GT(bitmap.baseline, 0);
    EXPECT_LT(bitmap.baseline, bitmap.height);
}

TEST(TextBitmap, DifferentTextGivesDifferentBitmaps)
{
    const Font font = installedFont(FontWeight::Regular);
    // Several texts differ from another by only one or two characters, so dropping or collapsing
    // any non-ASCII character would make two bitmaps equal.
    const char* texts[] = {"1-0", "0-1", "\xC2\xBD-\xC2\xBD", "17. Rd8#", "16... Qe6", "16\xE2\x80\xA6 Qe6",
                           "Morphy \xE2\x80\x93 Duke"};
    std::vector<TextBitmap> bitmaps;
    for (const char* text : texts)
        bitmaps.push_back(rasteriseText(font, text, 24));
    for (std::size_t i = 0; i < bitmaps.size(); ++i)
        for (std::size_t j = i + 1; j < bitmaps.size(); ++j)
            EXPECT_FALSE(bitmaps[i].width == bitmaps[j].width && bitmaps[i].coverage == bitmaps[j].coverage)
                << texts[i] << " and " << texts[j];
    // The same text twice gives the same bitmap.
    EXPECT_EQ(rasteriseText(font, texts[3], 24).coverage, bitmaps[3].coverage);
}

TEST(TextBitmap, TheDashHalfAndEllipsisAreRealGlyphs)
{
    // A face's missing-glyph box is the same for every character it lacks:
    // each of these must differ from it and from each other.
    const Font font = installedFont(FontWeight::Regular);
    // Every glyph below is compared with this one, so a character drawn as the face's
    // missing-glyph box fails.
    const TextBitmap missing = rasteriseText(font, "\xEE\x80\x80", 40);  // a private-use point
    const TextBitmap dash = rasteriseText(font, "\xE2\x80\x93", 40);
    const TextBitmap half = rasteriseText(font, "\xC2\xBD", 40);
    const TextBitmap ellipsis = rasteriseText(font, "\xE2\x80\xA6", 40);
    for (const TextBitmap* glyph : {&dash, &half, &ellipsis}) {
        EXPECT_GT(inked(*glyph), 20);
        EXPECT_NE(glyph->coverage, missing.coverage);
    }
    EXPECT_NE(dash.coverage, half.coverage);
    EXPECT_NE(half.coverage, ellipsis.coverage);
    // The dash is one bar: ink only in a thin band of rows.
    int rows = 0;
    for (int y = 0; y < dash.height; ++y) {
        bool any = false;
        for (int x = 0; x < dash.width; ++x)
            any = any || dash.at(x, y) > 127;
        rows += any;
    }
    // At 40 px a single bar inks at most 5 rows; a box or a multi-row glyph would ink more.
    EXPECT_LE(rows, 5);
}

TEST(TextBitmap, SizeScalesWithThePixelSize)
{
    const Font font = installedFont(FontWeight::Regular);
    const TextBitmap small = rasteriseText(font, "White \xE2\x80\x93 Black", 20);
    const TextBitmap large = rasteriseText(font, "White \xE2\x80\x93 Black", 60);
    // Tripling the size from 20 to 60 px should triple the height and the inked width and multiply
    // the inked area by about 3², that is 9.
    EXPECT_NEAR(static_cast<double>(large.height) / small.height, 3.0, 0.2);
    EXPECT_NEAR(static_cast<double>(inkedWidth(large)) / inkedWidth(small), 3.0, 0.25);
    EXPECT_NEAR(static_cast<double>(inked(large)) / inked(small), 9.0, 1.5);
}

TEST(TextBitmap, EmptyTextAndNoSizeGiveNoInk)
{
    const Font font = installedFont(FontWeight::Regular);
    // Empty text and size 0 both give a bitmap of width 0 and no coverage, not one that is blank
    // but sized.
    const TextBitmap empty = rasteriseText(font, "", 30);
    EXPECT_EQ(empty.width, 0);
    EXPECT_TRUE(empty.coverage.empty());
    const TextBitmap unsized = rasteriseText(font, "e4", 0);
    EXPECT_EQ(unsized.width, 0);
    EXPECT_TRUE(unsized.coverage.empty());
}
