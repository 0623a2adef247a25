#include "tests/engine/fake_engine.h"

#include "chess/game_conversion.h"
#include "tools/engine/engine_path.h"
#include "tools/engine/game_analysis.h"

#include <gtest/gtest.h>

using namespace tovarune;
using namespace tovarune::engine;

TEST(StockfishTest, AHungQueenIsABlunder)
{
    const EnginePath stockfish = findEngine("stockfish");
    if (stockfish.path.empty())
        GTEST_SKIP() << "Stockfish is not installed: " << stockfish.error;
    const chess::ConvertedGame game =
        *chess::convertGame(chess::readPgn("1. e4 e5 2. Nf3 Qh4 3. Nxh4 *").at(0), 1).game;
    AnalysisRequest request;
    request.engine.program = stockfish.path;
    request.effort.moveTimeMs = 100;
    const AnalysisOutcome outcome = analyseGame(chess::initialPosition(), game.moves, request);
    ASSERT_TRUE(outcome.analysis) << outcome.error;
    const std::vector<MoveVerdict>& moves = outcome.analysis->moves;
    ASSERT_EQ(moves.size(), 5u);
    EXPECT_EQ(moves[3].judgement, Judgement::Blunder);
    EXPECT_TRUE(moves[3].better);
    for (std::size_t k : {0u, 1u, 2u, 4u})
        EXPECT_LT(moves[k].judgement, Judgement::Mistake) << "move " << k;
    // White, a queen up after 3. Nxh4.
    ASSERT_TRUE(outcome.analysis->positions[5].evaluation);
    EXPECT_GT(outcome.analysis->positions[5].evaluation->value, 500);
    EXPECT_TRUE(childrenOfThisProcess().empty());
}
