#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "chess/game_conversion.h"
#include "tools/presentation/game_display.h"
#include "tests/support/child_process.h"
#include "tools/game/game_input.h"
#include "tools/game/opening_table.h"

// The opening a title card names, found in pgn-extract's ECO table (or the
// table TOVARUNE_ECO_TABLE names) by the positions the game reaches.

namespace {

namespace chess = tovarune::chess;

const std::string samplePath = TOVARUNE_SOURCE_DIR "/data/sample.pgn";

// Points the tools at another table for one test.
class OpeningTest : public testing::Test {
protected:
    void useTable(const std::string& path) { ::setenv("TOVARUNE_ECO_TABLE", path.c_str(), 1); }
    void TearDown() override { ::unsetenv("TOVARUNE_ECO_TABLE"); }
};

std::string writeFile(const std::string& name, const std::string& text)
{
    const std::string path = makeTemporaryFolder("opening-table") + "/" + name;
    std::ofstream(path) << text;
    return path;
}

GameRecord recordOfFile(const std::string& path)
{
    const GameInputResult result = loadGameInput(path, 1, MissingScript::Refused);
    EXPECT_EQ(result.error, "");
    return result.input.value().record.value();
}

std::string openingOf(const OpeningTable& table, const std::string& pgn)
{
    const std::vector<chess::PgnGame> games = chess::readPgn(pgn);
    const chess::Conversion conversion = chess::convertGame(games.at(0), 1);
    return openingLine(table, games[0], conversion.game.value());
}

const std::string sampleOpening = "C41 Philidor's defence";

TEST_F(OpeningTest, TheSampleGamesTitleCardNamesItsOpening)
{
    const GameRecord record = recordOfFile(samplePath);
    EXPECT_EQ(record.opening, sampleOpening);
    const Card card = titleCard(record);
    ASSERT_FALSE(card.lines.empty());
    EXPECT_EQ(card.lines.back(), sampleOpening);
}

TEST_F(OpeningTest, ATransposedMoveOrderFindsItToo)
{
    const std::string path = writeFile("transposed.pgn", "[White \"A\"]\n\n1. Nf3 d6 2. e4 e5 3. d4 Bg4 *\n");
    EXPECT_EQ(recordOfFile(path).opening, sampleOpening);
}

TEST_F(OpeningTest, WithoutTheTableTheCardHasNoOpeningLine)
{
    useTable("/nonexistent/eco.pgn");
    const GameRecord record = recordOfFile(samplePath);
    EXPECT_EQ(record.opening, "");
    EXPECT_EQ(titleCard(record).lines,
              (std::vector<std::string>{"Paul Morphy \u2013 Duke Karl of Brunswick and Count Isouard", "Paris", "1858"}));
}

TEST_F(OpeningTest, AnUnreadableTableNamesNothing)
{
    // A folder opens but does not read.
    useTable(makeTemporaryFolder("eco-folder"));
    EXPECT_EQ(recordOfFile(samplePath).opening, "");
}

// A small table of our own: the deepest position the game reaches wins, the
// game's own tags win over it, and a position named twice keeps its first name.
TEST_F(OpeningTest, TheGamesTagsAndTheDeepestPositionDecide)
{
    const OpeningTable table = readOpeningTable(writeFile(
        "eco.pgn", "{header}\n[ECO \"C20\"]\n[Opening \"King's pawn game\"]\n\n1. e4 e5 *\n\n"
                   "[ECO \"C40\"]\n[Opening \"King's knight\"]\n\n1. e4 e5 2. Nf3 *\n\n"
                   "[ECO \"C44\"]\n[Opening \"Again\"]\n\n1. Nf3 e5 2. e4 *\n\n"
                   "[ECO \"B00\"]\n[Opening \"Broken\"]\n\n1. e4 e4 *\n\n"
                   "[ECO \"C60\"]\n[Opening \"Ruy Lopez\"]\n[Variation \"main\"]\n\n1. e4 e5 2. Nf3 Nc6 3. Bb5 *\n"));
    EXPECT_EQ(table.byPosition.size(), 3u);
    const struct {
        std::string pgn;
        std::string opening;
    } cases[] = {
        {"1. e4 e5 2. Nf3 Nc6 3. Bb5 a6 *", "C60 Ruy Lopez, main"},
        {"1. e4 e5 2. Nf3 Nc6 3. Bc4 *", "C40 King's knight"},
        {"1. Nf3 e5 2. e4 *", "C40 King's knight"},
        {"1. e4 c5 *", ""},
        {"[ECO \"C20\"]\n1. e4 e5 2. Nf3 Nc6 3. Bb5 *", "C20 King's pawn game"},
        {"[ECO \"A00\"]\n1. e4 e5 *", ""},
        {"[ECO \"B99\"]\n[Opening \"Own name\"]\n[Variation \"own line\"]\n1. e4 e5 *", "B99 Own name, own line"},
        {"[Opening \"Named only\"]\n1. e4 e5 *", "Named only"},
        {"[ECO \"?\"]\n[Opening \"?\"]\n1. e4 e5 *", "C20 King's pawn game"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(openingOf(table, c.pgn), c.opening) << c.pgn;
}

}  // namespace
