/*
 * Runs the analysis against a real Stockfish found by findEngine, and skips each test where none
 * is installed. The tests check verdicts a player would agree with, not exact scores. A hung queen
 * and an allowed mate are Blunders, forced or best replies are Good, and a missed mate in two is a
 * Mistake. Two searches by a fixed node count must also return the same evaluations and best
 * moves. One test goes through the tools' own input loading and captions instead of calling
 * analyseGame.
 */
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
    // EXPECT_LT relies on Judgement's order: the other moves may be Good or Inaccuracy, nothing
    // worse.
    for (std::size_t k : {0u, 1u, 2u, 4u})
        EXPECT_LT(moves[k].judgement, Judgement::Mistake) << "move " << k;
    // White, a queen up after 3. Nxh4.
    ASSERT_TRUE(outcome.analysis->positions[5].evaluation);
    // The evaluation is White's, in centipawns: over 500 after winning a queen.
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
    // The record holds pawns, not centipawns: more than five after Nxh4.
    EXPECT_GT(record.moves[4].evaluation->pawns, 5.0);
    EXPECT_TRUE(childrenOfThisProcess().empty());
}

namespace {

// Searches by node count, so results can repeat across runs. It uses 200000 nodes unless a test
// asks for fewer, and sets engines to 2.
AnalysisRequest stockfishByNodes(const std::string& program, long long nodes = 200000)
{
    AnalysisRequest request;
    request.engine.program = program;
    request.effort.nodes = nodes;
    request.engines = 2;
    return request;
}

}  // namespace

// Positions where the verdict is plain to a player, each with the moves
// played from it and the verdict of the first.
TEST(StockfishTest, VerdictsAPlayerWouldGive)
{
    const EnginePath stockfish = findEngine("stockfish");
    if (stockfish.path.empty())
        GTEST_SKIP() << "Stockfish is not installed: " << stockfish.error;
    struct Case {
        const char* name;
        const char* fen;
        const char* moves;
        Judgement judgement;
    };
    // Each FEN is the position before the judged move, and each moves field starts at that move's
    // number, so moves.front() is the move in question.
    const Case cases[] = {
        {"hung queen", "rnbqkbnr/pppp1ppp/8/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R b KQkq - 1 2", "2... Qh4 3. Nxh4",
         Judgement::Blunder},
        {"mate in one allowed", "rnbqkbnr/pppp1ppp/8/4p3/8/5P2/PPPPP1PP/RNBQKBNR w KQkq - 0 2", "2. g4 Qh4#",
         Judgement::Blunder},
        {"only recapture", "4k3/pppppppp/8/8/8/8/PPPPPPPP/3qK3 w - - 0 2", "2. Kxd1", Judgement::Good},
        {"missed mate in two", "r5k1/5ppp/8/8/8/8/3Q1PPP/3R2K1 w - - 0 1", "1. h3", Judgement::Mistake},
        {"lost position's best defence", "k7/8/1K6/8/8/8/8/7R b - - 0 1", "1... Kb8", Judgement::Good},
    };
    for (const Case& c : cases) {
        // The SetUp and FEN tags make the game begin at the case's position, which convertGame
        // returns as game.start.
        const std::string pgn = std::string("[SetUp \"1\"]\n[FEN \"") + c.fen + "\"]\n\n" + c.moves + " *\n";
        const chess::Conversion conversion = chess::convertGame(chess::readPgn(pgn).at(0), 1);
        ASSERT_TRUE(conversion.game) << c.name << ": " << conversion.error;
        const chess::ConvertedGame& game = *conversion.game;
        const AnalysisOutcome outcome = analyseGame(game.start, game.moves, stockfishByNodes(stockfish.path));
        ASSERT_TRUE(outcome.analysis) << c.name << ": " << outcome.error;
        const std::vector<MoveVerdict>& moves = outcome.analysis->moves;
        ASSERT_FALSE(moves.empty()) << c.name;
        EXPECT_EQ(moves.front().judgement, c.judgement) << c.name << ", drop " << moves.front().drop;
        // The answer to the judged move is the engine's own and never marked.
        if (moves.size() > 1) {
            EXPECT_EQ(moves[1].judgement, Judgement::Good) << c.name;
        }
    }
    EXPECT_TRUE(childrenOfThisProcess().empty());
}

TEST(StockfishTest, TwoAnalysesByNodesAgree)
{
    const EnginePath stockfish = findEngine("stockfish");
    if (stockfish.path.empty())
        GTEST_SKIP() << "Stockfish is not installed: " << stockfish.error;
    const chess::ConvertedGame game = *chess::convertGame(
        chess::readPgn("1. e4 e5 2. Nf3 d6 3. d4 Bg4 4. dxe5 Bxf3 5. Qxf3 dxe5 6. Bc4 Nf6 7. Qb3 Qe7 *").at(0), 1)
                                          .game;
    // 30000 nodes keeps two full runs of this fourteen-ply game short while still checking that a
    // fixed node count gives the same result twice.
    const AnalysisOutcome first = analyseGame(game.start, game.moves, stockfishByNodes(stockfish.path, 30000));
    const AnalysisOutcome second = analyseGame(game.start, game.moves, stockfishByNodes(stockfish.path, 30000));
    ASSERT_TRUE(first.analysis) << first.error;
    ASSERT_TRUE(second.analysis) << second.error;
    for (std::size_t k = 0; k < first.analysis->positions.size(); ++k) {
        EXPECT_EQ(first.analysis->positions[k].evaluation, second.analysis->positions[k].evaluation) << k;
        EXPECT_EQ(first.analysis->positions[k].best, second.analysis->positions[k].best) << k;
    }
}
