/*
 * Checks layoutCaption, which turns a card (its kind and text lines) and a window size into a band
 * rectangle, a band opacity and one layout per line giving pixel size, baseline and weight. Most
 * tests run over the same set of window sizes and compare kinds with each other: move text sits in
 * a translucent bottom band, a title is centred vertically over a darker band, and a result reuses
 * the move band's geometry but darker. Empty input gives no lines, and a tiny window keeps text at
 * a minimum size with the band still inside the window.
 */
#include <gtest/gtest.h>

#include "tools/overlay/caption.h"

namespace {

struct WindowSize {
    int width, height;
};

// Sizes run from small to large and include 16:9, 4:3 and a wider 2560 by 1080 shape, so the
// checks hold across aspect ratios.
const WindowSize WINDOWS[] = {{640, 360}, {1024, 768}, {1280, 720}, {1920, 1080}, {2560, 1080}};

}  // namespace

TEST(CaptionLayout, MoveTextIsSetInABandAlongTheBottom)
{
    for (WindowSize window : WINDOWS) {
        const CaptionLayout layout = layoutCaption({CardKind::Move, {"17. Rd8#"}}, window.width, window.height);
        ASSERT_EQ(layout.lines.size(), 1u);
        const CaptionLineLayout& line = layout.lines[0];
        EXPECT_EQ(layout.band.x, 0);
        EXPECT_EQ(layout.band.width, window.width);
        EXPECT_EQ(layout.band.y + layout.band.height, window.height);
        // Capitals about 4.5 % of the height: readable small, not crude large.
        EXPECT_NEAR(0.73 * line.pixelSize, 0.045 * window.height, 0.006 * window.height) << window.height;
        // The baseline leaves room above for the capitals and below for descenders.
        EXPECT_GE(line.baselineY - layout.band.y, 0.73 * line.pixelSize) << window.height;
        // Capitals are taken as 0.73 of the pixel size and descenders as 0.24. For a 720-row
        // window the size check puts the pixel size near 0.045 * 720 / 0.73 ≈ 44, so about 10.6
        // rows must stay free below the baseline.
        EXPECT_GE(layout.band.y + layout.band.height - line.baselineY, 0.24 * line.pixelSize) << window.height;
        // The band must be translucent: some board shows through it, but it still darkens what
        // lies behind.
        EXPECT_GT(layout.bandOpacity, 0.3f);
        EXPECT_LT(layout.bandOpacity, 1.0f);
    }
}

TEST(CaptionLayout, TheTitleIsCentredOverADarkerBand)
{
    struct Case {
        CardKind kind;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {CardKind::Title, {"Paul Morphy \xE2\x80\x93 Duke Karl", "Paris Opera", "1858.11.02"}},
        {CardKind::Title, {"White \xE2\x80\x93 Black", "Casual game"}},
    };
    for (const Case& c : cases)
        for (WindowSize window : WINDOWS) {
            const CaptionLayout layout = layoutCaption({c.kind, c.lines}, window.width, window.height);
            // A one-line move caption at the same size is the reference for opacity and leading
            // size.
            const CaptionLayout move = layoutCaption({CardKind::Move, {"1. e4"}}, window.width, window.height);
            ASSERT_EQ(layout.lines.size(), c.lines.size());
            // The band's centre lies within one row of the window's middle; for 1080 rows that
            // middle is 540.
            EXPECT_NEAR(layout.band.y + layout.band.height / 2.0, window.height / 2.0, 1.0) << c.lines[0];
            EXPECT_GT(layout.bandOpacity, move.bandOpacity);
            // The first line leads, larger and bold; lines run downward
            // without overlapping, all inside the band.
            EXPECT_EQ(layout.lines[0].weight, FontWeight::Bold);
            // Starting at the band's top means the first baseline needs room for capitals inside
            // the band, and each later baseline needs a capital's height below the one before.
            int previous = layout.band.y;
            for (std::size_t i = 0; i < layout.lines.size(); ++i) {
                const CaptionLineLayout& line = layout.lines[i];
                EXPECT_GE(line.baselineY - previous, 0.73 * line.pixelSize) << c.lines[i];
                if (i > 0) {
                    EXPECT_LT(line.pixelSize, layout.lines[0].pixelSize) << c.lines[i];
                }
                previous = line.baselineY;
            }
            // After the loop, previous holds the last baseline, which still needs room for
            // descenders above the band's bottom.
            EXPECT_GE(layout.band.y + layout.band.height - previous, 0.24 * layout.lines.back().pixelSize);
            EXPECT_GE(layout.lines[0].pixelSize, move.lines[0].pixelSize);
        }
}

// The result leaves the final position in view: it takes the move's band
// along the bottom, no taller, and darker so it reads as the end.
TEST(CaptionLayout, TheResultTakesTheMovesBand)
{
    for (WindowSize window : WINDOWS) {
        const CaptionLayout move = layoutCaption({CardKind::Move, {"17. Rd8#"}}, window.width, window.height);
        for (const char* line : {"1-0 \xC2\xB7 checkmate", "\xC2\xBD-\xC2\xBD"}) {
            const CaptionLayout result = layoutCaption({CardKind::Result, {line}}, window.width, window.height);
            ASSERT_EQ(result.lines.size(), 1u);
            // Matching the band's y, its height and the baseline keeps the final position exactly
            // as visible as during the moves.
            EXPECT_EQ(result.band.y, move.band.y) << line;
            EXPECT_EQ(result.band.height, move.band.height) << line;
            EXPECT_EQ(result.lines[0].baselineY, move.lines[0].baselineY) << line;
            EXPECT_EQ(result.lines[0].weight, FontWeight::Bold);
            EXPECT_GT(result.bandOpacity, move.bandOpacity);
        }
    }
}

TEST(CaptionLayout, NothingToShowGivesNoLines)
{
    // Either an empty line list or a zero-sized window is enough to produce no lines.
    EXPECT_TRUE(layoutCaption({CardKind::Move, {}}, 1024, 768).lines.empty());
    EXPECT_TRUE(layoutCaption({CardKind::Title, {"White \xE2\x80\x93 Black"}}, 0, 0).lines.empty());
}

TEST(CaptionLayout, ATinyWindowKeepsALegibleSizeAndTheBandInside)
{
    // At 90 rows, height scaling alone would give a pixel size near 0.045 * 90 / 0.73 ≈ 5.5, so
    // the floor of 12 must take over.
    const CaptionLayout layout = layoutCaption({CardKind::Result, {"0-1", "checkmate"}}, 160, 90);
    for (const CaptionLineLayout& line : layout.lines)
        EXPECT_GE(line.pixelSize, 12);
    EXPECT_GE(layout.band.y, 0);
    EXPECT_LE(layout.band.y + layout.band.height, 90);
    EXPECT_GT(layout.maxTextWidth, 0);
}
