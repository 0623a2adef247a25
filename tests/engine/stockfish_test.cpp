#include "tests/engine/fake_engine.h"

#include "chess/game_conversion.h"
#include "tests/support/child_process.h"
#include "tools/game/analyse_input.h"
#include "tools/engine/engine_path.h"
#include "tools/engine/game_analysis.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>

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

// The tools' own way: the game read as the recorder and the player read it,
// analysed, and the hung queen marked in its caption.
TEST(StockfishTest, TheToolsMarkAHungQueenABlunder)
{
    if (findEngine("stockfish").path.empty())
        GTEST_SKIP() << "Stockfish is not installed";
    const std::string folder = makeTemporaryFolder("stockfish");
    ::setenv("XDG_CACHE_HOME", (folder + "/cache").c_str(), 1);
    std::ofstream(folder + "/game.pgn") << "[White \"A\"]\n[Black \"B\"]\n\n1. e4 e5 2. Nf3 Qh4 3. Nxh4 *\n";
    GameInputResult loaded = loadGameInput(folder + "/game.pgn", 1, MissingScript::Refused);
    ASSERT_TRUE(loaded.input) << loaded.error;
    AnalysisOptions options;
    options.analyse = true;
    options.analyseTimeMs = 100;
    const InputAnalysis analysed = analyseInput(*loaded.input, options);
    ASSERT_EQ(analysed.status, 0) << analysed.error;
    ASSERT_TRUE(analysed.analysis);
    const GameRecord& record = *loaded.input->record;
    ASSERT_EQ(record.moves.size(), 5u);
    EXPECT_EQ(moveCaption(record.moves[3]), "2... Qh4??");
    EXPECT_TRUE(record.moves[3].better);
    // At most an inaccuracy elsewhere.
    for (std::size_t k : {0u, 1u, 2u, 4u})
        for (const int nag : record.moves[k].nags)
            EXPECT_EQ(nag, 6) << "move " << k;
    ASSERT_TRUE(record.moves[4].evaluation);
    EXPECT_GT(record.moves[4].evaluation->pawns, 5.0);
    EXPECT_TRUE(childrenOfThisProcess().empty());
}
