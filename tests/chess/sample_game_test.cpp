#include "chess/script_replay.h"

#include "chess/fen.h"
#include "chess/game_conversion.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

using namespace tovarune::chess;

namespace {

std::string readSample()
{
    std::ifstream file(TOVARUNE_SOURCE_DIR "/data/sample.pgn", std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Morphy against the Duke of Brunswick and Count Isouard, Paris 1858, ends
// with 17. Rd8#: the board as every record of the game gives it.
constexpr const char* operaGameFinalPosition = "1n1Rkb1r/p4ppp/4q3/4p1B1/4P3/8/PPP2PPP/2K5 b k - 1 17";

TEST(SampleGame, IsTheOperaGame)
{
    const std::vector<PgnGame> games = readPgn(readSample());
    ASSERT_EQ(games.size(), 1u);
    EXPECT_EQ(tagValue(games[0], "White"), "Paul Morphy");
    EXPECT_EQ(tagValue(games[0], "Result"), "1-0");
    EXPECT_EQ(games[0].moves.size(), 33u);
    EXPECT_EQ(games[0].moves.back(), "Rd8#");
}

TEST(SampleGame, ConvertsToTheKnownFinalPosition)
{
    const std::vector<PgnGame> games = readPgn(readSample());
    ASSERT_EQ(games.size(), 1u);
    const Conversion conversion = convertGame(games[0], 1);
    ASSERT_TRUE(conversion.game) << conversion.error;
    EXPECT_EQ(fenOf(conversion.game->finalPosition), operaGameFinalPosition);

    const std::optional<Position> known = positionFromFen(operaGameFinalPosition);
    ASSERT_TRUE(known);
    const std::string script = formatScript(conversion.game->script);
    const ScriptReplay replay = replayScript(script);
    EXPECT_EQ(replay.error, "");
    EXPECT_EQ(replay.placement, placementOf(*known));
    // 33 moves, one of them castling, which takes two entries.
    EXPECT_EQ(conversion.game->script.size(), 34u);
    EXPECT_NE(script.find("e1 c1\na1 d1\n"), std::string::npos);
}

}  // namespace
