/*
 * Checks fitText against a reference that rasterises the whole line and shrinks it step by step.
 * It checks that over-long lines fall to the smallest size and end in ELLIPSIS while their width,
 * byte length and bitmap stay bounded by the window. It checks that a cut keeps the longest prefix
 * that fits and drops trailing spaces. It checks that longestFittingLength finds the boundary
 * asking about few distinct lengths. Fonts come from installedFont in the text fixture, and every
 * case is tried at each of the three WINDOWS.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "tests/overlay/text_fixture.h"
#include "tools/overlay/fit_text.h"
#include "tools/overlay/longest_fit.h"
#include "tools/overlay/text_bitmap.h"

namespace {

// The size a line ends at when it is rasterised whole at each size tried.
int sizeRasterisingWhole(const Font& font, const std::string& text, int size, int fitWidth)
{
    // Each step shrinks in proportion to the overshoot, by at least one and never below
    // SMALLEST_FITTED_SIZE. For example, size 26, fitWidth 596 and width 700 give 26 * 596 / 700 =
    // 22 in integer division, so min(25, 22) = 22.
    int width = rasteriseText(font, text, size).width;
    while (width > fitWidth && size > SMALLEST_FITTED_SIZE) {
        size = std::max(SMALLEST_FITTED_SIZE, std::min(size - 1, size * fitWidth / width));
        width = rasteriseText(font, text, size).width;
    }
    // Either the first size that fits within fitWidth, or SMALLEST_FITTED_SIZE if none does.
    return size;
}

// width is the whole window, fitWidth the narrower width a size is chosen against, and pixelSize
// the size tried first.
struct Window {
    int width, fitWidth, pixelSize;
};

// A caption's widths and title size at 320 x 240, 640 x 360 and 1024 x 768.
const Window WINDOWS[] = {{320, 292, 17}, {640, 596, 26}, {1024, 932, 55}};

}  // namespace

TEST(FitText, LinesAreSetAtTheSizeRasterisingThemWholeWouldGive)
{
    const Font font = installedFont(FontWeight::Bold);
    const std::string lines[] = {
        "17. Rd8#",
        "Paul Morphy \xE2\x80\x93 Duke Karl / Count Isouard",
        "Magnus Carlsen \xE2\x80\x93 Ian Nepomniachtchi",
        "FIDE World Championship Match 2021, Dubai UAE, Expo 2020",
        "Tata Steel Masters, Wijk aan Zee, round 13, board 7, Carlsen vs Giri",
        repeated("Wijk ", 30),
        repeated("\xE2\x80\x93", 40),
        "\xFF\xFE bad bytes \xC3",
    };
    for (const Window& window : WINDOWS)
        for (const std::string& line : lines) {
            const FittedText fitted = fitText(font, line, window.pixelSize, window.fitWidth, window.width);
            const int size = sizeRasterisingWhole(font, line, window.pixelSize, window.fitWidth);
            EXPECT_EQ(fitted.pixelSize, size) << line << " at " << window.width;
            // The size is chosen against fitWidth, but the cut is judged against the full window
            // width. A line that fits the window at that size stays whole; otherwise it must end
            // in ELLIPSIS.
            if (rasteriseText(font, line, size).width <= window.width)
                EXPECT_EQ(fitted.text, line) << window.width;
            else
                EXPECT_EQ(fitted.text.substr(fitted.text.size() - ELLIPSIS.size()), ELLIPSIS) << line;
        }
}

TEST(FitText, AnyLengthIsCutToTheWindowBeforeItIsRasterised)
{
    const Font font = installedFont(FontWeight::Bold);
    // Lines so long that even the smallest size can't hold them, in single-byte, multi-byte and
    // invalid forms.
    const std::size_t tagLength = 65000;
    const std::string lines[] = {
        repeated("W", tagLength),
        repeated("i", tagLength),
        repeated("Carlsen ", tagLength / 8),
        repeated("\xE2\x80\x93", tagLength),
        repeated("\xFF", tagLength),
        repeated("\xCC\x81", tagLength),  // combining marks, which do not move the pen
        "a" + repeated(" ", tagLength),
    };
    for (const Window& window : WINDOWS)
        for (const std::string& line : lines) {
            const FittedText fitted = fitText(font, line, window.pixelSize, window.fitWidth, window.width);
            const std::string start = line.substr(0, 12);
            // Every one of these lines must fall all the way to the floor size.
            EXPECT_EQ(fitted.pixelSize, SMALLEST_FITTED_SIZE) << start;
            ASSERT_GE(fitted.text.size(), ELLIPSIS.size()) << start;
            EXPECT_EQ(fitted.text.substr(fitted.text.size() - ELLIPSIS.size()), ELLIPSIS) << start;
            // At most 16 bytes per pixel of window width plus 16, so the text is cut before
            // rasterising rather than after.
            EXPECT_LE(fitted.text.size(), 16u * window.width + 16) << start;
            const TextBitmap bitmap = rasteriseText(font, fitted.text, fitted.pixelSize);
            EXPECT_LE(bitmap.width, window.width) << start << " at " << window.width;
            // The bitmap's coverage is bounded by the window width times twice the first size
            // tried.
            EXPECT_LE(bitmap.coverage.size(), static_cast<std::size_t>(window.width) * 2 * window.pixelSize)
                << start;
        }
}

TEST(FitText, ACutLineKeepsAsMuchAsFitsAndNoTrailingSpace)
{
    const Font font = installedFont(FontWeight::Bold);
    const FittedText fitted = fitText(font, "a" + repeated(" ", 5000) + "b", 17, 292, 320);
    // All 5000 spaces are dropped before the ellipsis, so nothing past "a" survives.
    EXPECT_EQ(fitted.text, "a" + ELLIPSIS);
    const std::string names = repeated("Carlsen ", 200);
    const FittedText cut = fitText(font, names, 17, 292, 320);
    const std::string kept = cut.text.substr(0, cut.text.size() - ELLIPSIS.size());
    EXPECT_EQ(names.substr(0, kept.size()), kept);
    // One more character would not fit.
    const std::string longer = names.substr(0, kept.size() + 2) + ELLIPSIS;
    EXPECT_GT(rasteriseText(font, longer, cut.pixelSize).width, 320);
}

TEST(LongestFit, FindsTheLongestFittingLengthAskingAboutFewLengths)
{
    struct Case {
        std::size_t most, fitting;  // lengths up to `fitting` fit
        std::size_t asked;          // lengths asked about, at most
    };
    const Case cases[] = {
        {0, 0, 0},   {1, 0, 1},        {1, 1, 1},         {2, 2, 2},           {10, 0, 4},
        {10, 10, 4}, {10, 3, 4},       {1000, 999, 10},   {60000, 37, 16},     {60000, 60000, 16},
        {std::size_t{1} << 40, 12345, 41},
    };
    for (const Case& c : cases) {
        std::set<std::size_t> asked;
        // The callback records each length asked: asking twice, or outside 1 to most, fails the
        // test. It answers true for every length up to fitting.
        const std::size_t found = longestFittingLength(c.most, [&](std::size_t length) {
            EXPECT_TRUE(asked.insert(length).second) << "asked again about " << length;
            EXPECT_GE(length, 1u);
            EXPECT_LE(length, c.most);
            return length <= c.fitting;
        });
        EXPECT_EQ(found, c.fitting) << c.most;
        // With most = 2^40 the limit of 41 questions allows no more than about one per bit.
        EXPECT_LE(asked.size(), c.asked) << c.most << " " << c.fitting;
    }
}
