/*
 * Tests how looksLikePgn sorts a text into a PGN game or a move script, and how loadGameInput
 * reports a game it cannot give. For each case the test checks the start of the error text and
 * whether an input came back. It also checks how the refusal for a missing move script is worded
 * under each MissingScript choice.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/support/child_process.h"
#include "tools/game/game_input.h"

// How a tool tells PGN from a move script, and what it reports when a game
// cannot be had.

TEST(GameInputTest, CommentsAndEscapesOpenAPgnText)
{
    // A leading comment, escape, brace comment, tag or numbered move makes a text PGN, even after
    // a byte order mark or when nothing else follows. An empty or blank text is a script, and "%"
    // counts only at a line's start.
    const struct {
        std::string text;
        bool pgn;
    } cases[] = {
        {"; a comment line\n1. e4 e5 *\n", true},
        {"% an escape line\n[Event \"x\"]\n1. e4 *\n", true},
        {"{an opening comment}\n1. e4 *\n", true},
        {"{ one } ; two\n{three\nlines}\n[Event \"x\"]\n", true},
        {"\xEF\xBB\xBF; after a byte order mark\n1. e4 *\n", true},
        {"; nothing but a comment\n", true},
        {"[Event \"x\"]\n", true},
        {"1. e4 *\n", true},
        {"e2 e4\nd7 d5\n", false},
        {"", false},
        {" \n\t\n", false},
        {"e2 e4 % not at a line's start\n", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(looksLikePgn("game.txt", c.text), c.pgn) << c.text;
}

TEST(GameInputTest, AGameThatCannotBeHadSaysWhy)
{
    const std::string folder = makeTemporaryFolder("game-input");
    const struct {
        std::string text;
        int game;
        // Only the start of the error is compared. The last case asks for game 2, which holds a
        // 70000-character token, and expects an error that begins with the file's path.
        std::string error;  // how it begins; empty: the game is read
    } cases[] = {
        {"; a comment\n1. e4 e5 *\n", 1, ""},
        {"; nothing else\n", 1, "game 1 not found: " + folder + "/game.txt holds 0 games"},
        {"1. e4 e5 *\n\n1. " + std::string(70000, 'a') + " *\n", 2, folder + "/game.txt"},
    };
    for (const auto& c : cases) {
        // The same file is rewritten for each case before it is loaded.
        std::ofstream(folder + "/game.txt") << c.text;
        const GameInputResult result = loadGameInput(folder + "/game.txt", c.game, MissingScript::Refused);
        // With an empty expected error this compares empty to empty, so the next check decides
        // whether the game was read.
        EXPECT_EQ(result.error.substr(0, c.error.size()), c.error) << c.text.substr(0, 20);
        EXPECT_EQ(result.input.has_value(), c.error.empty()) << result.error;
        if (result.input) {
            EXPECT_TRUE(result.input->record.has_value()) << "a PGN game has its captions";
        }
    }
}

TEST(GameInputTest, OnlyATargetWithTheOptionNamesAllowEmpty)
{
    const std::string folder = makeTemporaryFolder("game-input");
    // A folder given as the input cannot be read as a script. The two refusing choices share this
    // text and differ only in how it ends.
    const std::string reason = "no move script: " + folder + ": Is a directory (give a PGN game or a move script";
    EXPECT_EQ(loadGameInput(folder, 1, MissingScript::Refused).error, reason + ")");
    EXPECT_EQ(loadGameInput(folder, 1, MissingScript::RefusedNamingAllowEmpty).error,
              reason + ", or --allow-empty to record the starting position)");
    // StartingPosition gives an input even though no script could be read.
    EXPECT_TRUE(loadGameInput(folder, 1, MissingScript::StartingPosition).input.has_value());
}
