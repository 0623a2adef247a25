/*
 * Checks games that start from a FEN set-up, read from setup_games.pgn, which must hold nine
 * games. The first test compares three things with pgn-extract's placement or the FEN tag: the
 * converter's final position, the full script replayed at 60 and at 7 ticks a second, and the
 * set-up entries replayed alone. It is skipped when pgn-extract cannot be found. The second test
 * checks that the first converted move carries the FEN's fullmove number and side to move.
 */
#include "tools/pgn/script_position.h"

#include "chess/fen.h"
#include "chess/game_conversion.h"
#include "chess/move_script.h"
#include "chess/pgn_reader.h"
#include "tests/pgn/pgn_extract.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using namespace tovarune;

namespace {

constexpr const char* setupGames = TOVARUNE_SOURCE_DIR "/tests/pgn/setup_games.pgn";

// Keeps the text before the first space, the board field; with no space, find gives npos and the
// whole string comes back.
std::string placementField(const std::string& fen)
{
    return fen.substr(0, fen.find(' '));
}

std::vector<chess::PgnGame> readSetupGames()
{
    std::ifstream file(setupGames, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return chess::readPgn(text.str());
}

// Games from set-up positions (a puzzle, endgames, three queens, Black to
// move, en passant, promotions, Chess960 arrays with every kind of castling)
// converted and replayed as the viewer replays them, at two tick rates, end
// where pgn-extract says they end; the set-up alone gives the FEN's board.
TEST(SetUpGames, ReplayEndsWherePgnExtractSays)
{
    const std::optional<std::string> pgnExtract = pgnExtractPath();
    if (!pgnExtract)
        GTEST_SKIP() << "pgn-extract is not installed (scripts/install-deps.sh installs it)";
    const std::vector<std::string> expected = pgnExtractFinalPlacements(*pgnExtract, setupGames);
    const std::vector<chess::PgnGame> games = readSetupGames();
    // The count is pinned, so a file that parses to nothing cannot pass with zero iterations.
    ASSERT_EQ(games.size(), 9u);
    // A shorter list from pgn-extract would shift the index pairing, so the counts must match
    // before comparing.
    ASSERT_EQ(expected.size(), games.size()) << "pgn-extract refused a game of " << setupGames;
    for (std::size_t i = 0; i < games.size(); ++i) {
        const chess::Conversion conversion = chess::convertGame(games[i], static_cast<int>(i + 1));
        ASSERT_TRUE(conversion.game) << conversion.error;
        const chess::ConvertedGame& game = *conversion.game;
        // The converter's own final position is checked apart from any replay.
        EXPECT_EQ(placementField(chess::fenOf(game.finalPosition)), expected[i]) << "game " << i + 1;
        // A coarse rate of 7 ticks a second must end on the same board as 60.
        for (float rate : {60.0f, 7.0f}) {
            const ScriptPosition position = replayToPlacement(chess::formatScript(game.script), rate);
            ASSERT_TRUE(position.placement) << "game " << i + 1 << ": " << position.error;
            EXPECT_EQ(*position.placement, expected[i]) << "game " << i + 1 << " at " << rate << " ticks a second";
        }
        // The first setupEntries entries of the script only place the pieces of the FEN; the cast
        // is needed for iterator arithmetic.
        const std::vector<chess::ScriptEntry> setup(
            game.script.begin(), game.script.begin() + static_cast<std::ptrdiff_t>(game.setupEntries));
        const ScriptPosition setUp = replayToPlacement(chess::formatScript(setup), 60);
        // value_or(setUp.error) puts the replay's error message into the mismatch when the replay
        // fails.
        EXPECT_EQ(setUp.placement.value_or(setUp.error), placementField(*chess::tagValue(games[i], "FEN")))
            << "game " << i + 1;
    }
}

// The first move is numbered as the FEN says, for either side.
TEST(SetUpGames, MovesStartAtTheFensNumberAndSide)
{
    const std::vector<chess::PgnGame> games = readSetupGames();
    ASSERT_EQ(games.size(), 9u);
    for (std::size_t i = 0; i < games.size(); ++i) {
        const chess::Conversion conversion = chess::convertGame(games[i], static_cast<int>(i + 1));
        ASSERT_TRUE(conversion.game) << conversion.error;
        // value() throws if the FEN does not parse, which fails the test.
        const chess::Position start = chess::positionFromFen(*chess::tagValue(games[i], "FEN")).value();
        // Guards the moves[0] access below.
        ASSERT_FALSE(conversion.game->moves.empty());
        EXPECT_EQ(conversion.game->moves[0].number, start.fullmoveNumber) << "game " << i + 1;
        EXPECT_EQ(conversion.game->moves[0].side, start.sideToMove) << "game " << i + 1;
    }
}

}  // namespace
