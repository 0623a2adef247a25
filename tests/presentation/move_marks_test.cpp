/*
 * Checks that moveMarks turns a move's numeric annotation glyphs into caption text and that
 * moveCaption appends that text after the move number and SAN. The table shows quality marks
 * joined straight to the move, other symbols each after a space, unlisted numbers dropped, and
 * only the first quality mark kept whatever the list's order.
 */
#include <gtest/gtest.h>

#include "tools/presentation/game_record.h"
#include "tools/presentation/move_marks.h"

// The marks a move's glyphs show in its caption.

TEST(MoveMarks, GlyphsShowAsTheirSymbols)
{
    const struct {
        std::vector<int> nags;
        std::string marks;
    } cases[] = {
        {{}, ""},
        {{1}, "!"},
        {{2}, "?"},
        {{3}, "!!"},
        {{4}, "??"},
        {{5}, "!?"},
        {{6}, "?!"},
        {{7}, " \u25a1"},
        {{10}, " ="},
        {{13}, " \u221e"},
        {{14}, " \u2a72"},
        {{15}, " \u2a71"},
        {{16}, " \u00b1"},
        {{17}, " \u2213"},
        {{18}, " +\u2212"},
        {{19}, " \u2212+"},
        {{22}, " \u2a00"},
        {{33}, " \u27f3"},
        {{36}, " \u2192"},
        {{41}, " \u2191"},
        {{132}, " \u21c6"},
        {{146}, " N"},
        {{8}, ""},
        {{255}, ""},
        {{16, 3}, "!! \u00b1"},
        {{1, 2}, "!"},
        {{18, 1, 146, 9}, "! +\u2212 N"},
        {{10, 11}, " ="},
        {{14, 36}, " \u2a72 \u2192"},
    };
    // The glyph list is printed on failure because an expected mark can be the empty string.
    for (const auto& c : cases)
        EXPECT_EQ(moveMarks(c.nags), c.marks) << testing::PrintToString(c.nags);
}

TEST(MoveMarks, CaptionsCarryThem)
{
    GameMove move;
    move.san = "Nxb5";
    move.number = 10;
    move.nags = {3};
    EXPECT_EQ(moveCaption(move), "10. Nxb5!!");
    // Clearing white switches the number to Black's "10..." form.
    move.white = false;
    move.nags = {6, 17};
    EXPECT_EQ(moveCaption(move), "10... Nxb5?! \u2213");
    move.nags = {17};
    EXPECT_EQ(moveCaption(move), "10... Nxb5 \u2213");
}
