#include <gtest/gtest.h>

#include <string>

#include "chess/game_conversion.h"
#include "tools/presentation/game_display.h"
#include "tools/game/game_record_of.h"
#include "tools/game/printable_text.h"

namespace {

namespace chess = tovarune::chess;

struct Case {
    std::string text;
    std::string shown;
};

// Each control character becomes one space; every other byte stays.
const Case CASES[] = {
    {"Paul Morphy", "Paul Morphy"},
    {"Carlsen\tMagnus", "Carlsen Magnus"},
    {"line\r\nbreak", "line  break"},
    {std::string("nul\0here", 8), "nul here"},
    {"\x1b[31mred\x1b[0m", " [31mred [0m"},
    {"del\x7f", "del "},
    {"C1 \xC2\x9B" "2J and \xC2\x80", "C1  2J and  "},
    {"no-break\xC2\xA0space, \xC3\xA9t\xC3\xA9, \xE2\x80\x93", "no-break\xC2\xA0space, \xC3\xA9t\xC3\xA9, \xE2\x80\x93"},
    {"lone \xC2", "lone \xC2"},
    {"bad \xFF\xFE bytes", "bad \xFF\xFE bytes"},
    {"", ""},
};

}  // namespace

TEST(PrintableText, ControlCharactersBecomeSpaces)
{
    for (const Case& c : CASES)
        EXPECT_EQ(printableText(c.text), c.shown) << testing::PrintToString(c.text);
}

TEST(PrintableText, TheTitleCardShowsTagsAsTheGameListDoes)
{
    // Tag values the PGN reader keeps whole (a line end would end the tag).
    const Case tags[] = {
        {"Carlsen\tMagnus", "Carlsen Magnus"},
        {std::string("nul\0here", 8), "nul here"},
        {"\x1b[31mred", " [31mred"},
        {"del\x7f", "del "},
        {"C1 \xC2\x9B" "2J", "C1  2J"},
        {"Paul Morphy", "Paul Morphy"},
    };
    for (const Case& tag : tags) {
        const std::vector<chess::PgnGame> games =
            chess::readPgn("[White \"" + tag.text + "\"]\n[Black \"Black\"]\n[Event \"" + tag.text + "\"]\n\n1. e4 *\n");
        ASSERT_EQ(games.size(), 1u) << testing::PrintToString(tag.text);
        const chess::Conversion conversion = chess::convertGame(games[0], 1);
        ASSERT_TRUE(conversion.game) << testing::PrintToString(tag.text);
        const Card title = titleCard(gameRecordOf(games[0], *conversion.game));
        ASSERT_EQ(title.lines.size(), 2u) << testing::PrintToString(tag.text);
        EXPECT_EQ(title.lines[0], tag.shown + " \xE2\x80\x93 Black");
        EXPECT_EQ(title.lines[1], tag.shown);
        EXPECT_EQ(title.lines[1], printableText(tag.text));
    }
}
