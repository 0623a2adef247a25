/*
 * Checks the three text filters from the printable-text header: printableText, which swaps each
 * control byte for a space and keeps every other byte, shortenedText, which cuts to a character
 * count and adds an ellipsis, and messageText, which writes unshowable bytes as escapes and caps
 * the length. One test also runs a tag through the whole path the title card takes: readPgn parses
 * it, convertGame builds the game, gameRecordOf joins the two, and titleCard lays out the lines.
 * That test shows the card's tag text is exactly what printableText gives.
 */
#include <gtest/gtest.h>

#include <string>

#include "chess/game_conversion.h"
#include "tools/presentation/game_display.h"
#include "tools/game/game_record_of.h"
#include "tools/game/printable_text.h"

namespace {

namespace chess = tovarune::chess;

// A raw input and the exact bytes expected back from the function under test.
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
    // PrintToString renders the input with escapes, so a failure names invisible bytes such as NUL
    // or ESC.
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
        // White and Event both carry the test text, so it reaches both title lines; Black stays
        // plain to fix the first line's tail.
        const std::vector<chess::PgnGame> games =
            chess::readPgn("[White \"" + tag.text + "\"]\n[Black \"Black\"]\n[Event \"" + tag.text + "\"]\n\n1. e4 *\n");
        ASSERT_EQ(games.size(), 1u) << testing::PrintToString(tag.text);
        const chess::Conversion conversion = chess::convertGame(games[0], 1);
        ASSERT_TRUE(conversion.game) << testing::PrintToString(tag.text);
        const Card title = titleCard(gameRecordOf(games[0], *conversion.game));
        ASSERT_EQ(title.lines.size(), 2u) << testing::PrintToString(tag.text);
        // The first line is White's cleaned text, the separator bytes, then Black.
        EXPECT_EQ(title.lines[0], tag.shown + " \xE2\x80\x93 Black");
        EXPECT_EQ(title.lines[1], tag.shown);
        // Ties the card to printableText itself rather than only to the expected string.
        EXPECT_EQ(title.lines[1], printableText(tag.text));
    }
}

// A cut keeps whole characters: a malformed byte counts as one.
TEST(PrintableText, ShortenedTextCutsAtCharacters)
{
    // most is the number of characters kept; a text no longer than that comes back whole,
    // otherwise the first most characters are followed by an ellipsis. For example, "\xFF\xFE\xC3"
    // with most 2 keeps the two malformed bytes as two characters, and "a" with most 0 gives just
    // the ellipsis.
    const struct {
        std::string text;
        std::size_t most;
        std::string shortened;
    } cases[] = {
        {"Carlsen", 7, "Carlsen"},
        {"Carlsen", 3, "Car\u2026"},
        {"\u00C9lodie", 1, "\u00C9\u2026"},
        {"\u265E\u265E\u265E", 2, "\u265E\u265E\u2026"},
        {"\xF0\x9F\x98\x80x", 1, "\xF0\x9F\x98\x80\u2026"},
        {"\xFF\xFE\xC3", 2, "\xFF\xFE\u2026"},
        {"\xE2\x80", 1, "\xE2\u2026"},
        {"", 0, ""},
        {"a", 0, "\u2026"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shortenedText(c.text, c.most), c.shortened) << testing::PrintToString(c.text);
}

TEST(PrintableText, MessageTextEscapesWhatATerminalWouldNotShowAsItIs)
{
    // Valid UTF-8 is kept, while control bytes and every byte of a malformed, overlong, surrogate
    // or cut-off sequence become upper-case \xHH. The output is capped at 60 characters plus an
    // ellipsis, and each escape counts as one character: 100000 bytes of 0x01 give exactly 60
    // escapes.
    const Case cases[] = {
        {"\u00C9lodie M\u00FCller", "\u00C9lodie M\u00FCller"},
        {"tab\there", "tab\\x09here"},
        {"\x1b[2J", "\\x1B[2J"},
        {"C1 \xC2\x9B", "C1 \\xC2\\x9B"},
        {"del\x7f", "del\\x7F"},
        {"bad \xFF\xFE", "bad \\xFF\\xFE"},
        {"overlong \xC0\xAF", "overlong \\xC0\\xAF"},
        {"surrogate \xED\xA0\x80", "surrogate \\xED\\xA0\\x80"},
        {"cut \xE2\x80", "cut \\xE2\\x80"},
        {std::string(61, 'a'), std::string(60, 'a') + "\u2026"},
        {std::string(100000, '\x01'), [] {
             std::string escaped;
             for (int i = 0; i < 60; ++i)
                 escaped += "\\x01";
             return escaped + "\u2026";
         }()},
    };
    // substr(0, 20) keeps the failure message short for the 100000-byte input.
    for (const Case& c : cases)
        EXPECT_EQ(messageText(c.text), c.shown) << testing::PrintToString(c.text.substr(0, 20));
}
