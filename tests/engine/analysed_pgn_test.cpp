/*
 * Checks analysedPgn, which writes a game back as PGN with its analysis woven in. The output adds
 * accuracy tags after the game's tags, an [%eval] comment after each move, a NAG from each
 * judgement, and an arrow plus a sentence naming the better move where one is given. hungQueen
 * builds a fixed game with six position evaluations (the start and one after each move) and five
 * move entries. The tests compare its output as exact text, read it back through readPgn, and
 * stretch a game to forty moves to check how lines are broken.
 */
#include "tools/engine/analysed_pgn.h"

#include <gtest/gtest.h>

using namespace tovarune;
using namespace tovarune::engine;

namespace {

struct Analysed {
    chess::PgnGame game;
    chess::ConvertedGame converted;
    GameAnalysis analysis;
};

// 1. e4 e5 2. Nf3 Qh4 3. Nxh4 with made-up evaluations and a blunder on move 2.
Analysed hungQueen()
{
    // The Event value holds escaped quotes, so the output must keep them escaped and readPgn must
    // unescape them.
    Analysed analysed;
    analysed.game = chess::readPgn("[Event \"Club \\\"night\\\"\"]\n[White \"A\"]\n\n1. e4 e5 2. Nf3 Qh4 3. Nxh4 1-0")
                        .at(0);
    analysed.converted = *chess::convertGame(analysed.game, 1).game;
    // positions[0] is the start and positions[k + 1] follows move k. Centipawns print as pawns
    // with two decimals (35 gives 0.35, 900 gives 9.00), a mate as "#7", and the start's 20 is
    // never printed.
    for (const Evaluation evaluation :
         {Evaluation{false, 20}, Evaluation{false, 35}, Evaluation{false, -5}, Evaluation{false, 30},
          Evaluation{false, 900}, Evaluation{true, 7}})
        analysed.analysis.positions.push_back({evaluation, std::nullopt, {}});
    analysed.analysis.moves.resize(5);
    // Inaccuracy prints as $6 after e5. The blunder on Qh4 prints as $4 with an arrow from
    // makeSquare(1, 7) to makeSquare(2, 5), written "Bb8c6", and its SAN in "Nc6 was best.".
    analysed.analysis.moves[1].judgement = Judgement::Inaccuracy;
    analysed.analysis.moves[3] = {Judgement::Blunder, 44.0, chess::Move{chess::makeSquare(1, 7), chess::makeSquare(2, 5)},
                                  "Nc6"};
    return analysed;
}

}  // namespace

TEST(AnalysedPgnTest, EvaluationsJudgementsAndTheBetterMove)
{
    const Analysed analysed = hungQueen();
    EXPECT_EQ(analysedPgn(analysed.game, analysed.converted, analysed.analysis),
              "[Event \"Club \\\"night\\\"\"]\n[White \"A\"]\n[WhiteAccuracy \"100.0\"]\n[BlackAccuracy \"56.1\"]\n\n"
              "1. e4 {[%eval 0.35]} 1... e5 $6 {[%eval -0.05]} 2. Nf3 {[%eval 0.30]} 2... Qh4\n"
              "$4 {[%eval 9.00] [%cal Bb8c6] Nc6 was best.} 3. Nxh4 {[%eval #7]} 1-0\n");
}

TEST(AnalysedPgnTest, ReadsBackAsTheSameGame)
{
    Analysed analysed = hungQueen();
    // A checkmate has no evaluation, and the move after no comment needs no number.
    analysed.analysis.positions[2].evaluation.reset();
    const std::string text = analysedPgn(analysed.game, analysed.converted, analysed.analysis);
    // Without a comment after e5, the next move follows the NAG directly. Reading back must give
    // the same moves, the result, the unescaped Event value and no problem flag.
    EXPECT_NE(text.find("1... e5 $6 2. Nf3"), std::string::npos) << text;
    const std::vector<chess::PgnGame> games = chess::readPgn(text);
    ASSERT_EQ(games.size(), 1u);
    EXPECT_EQ(games[0].moves, analysed.game.moves);
    EXPECT_EQ(games[0].result, "1-0");
    EXPECT_EQ(chess::tagValue(games[0], "Event"), "Club \"night\"");
    EXPECT_FALSE(games[0].problem);
}

TEST(AnalysedPgnTest, LongGamesBreakIntoLinesOfAtMost79Characters)
{
    chess::PgnGame game;
    game.result = "*";
    chess::ConvertedGame converted;
    GameAnalysis analysis;
    std::string moves;
    // Forty knight moves, out and back, keep the game legal for any length. Forty moves need 41
    // positions, and -1234 prints as the long "-12.34" to push lines toward the limit.
    for (int k = 0; k < 40; ++k) {
        const bool white = k % 2 == 0;
        moves += white ? (k % 4 == 0 ? " Nf3" : " Ng1") : (k % 4 == 1 ? " Nf6" : " Ng8");
    }
    game = chess::readPgn(moves + " *").at(0);
    converted = *chess::convertGame(game, 1).game;
    analysis.positions.assign(41, {Evaluation{false, -1234}, std::nullopt, {}});
    analysis.moves.resize(40);
    const std::string text = analysedPgn(game, converted, analysis);
    std::size_t start = 0;
    // start moves past each newline in the increment before the next search, so each line is
    // checked without its '\n'.
    for (std::size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start = end + 1)) {
        const std::string line = text.substr(start, end - start);
        EXPECT_LE(line.size(), 79u) << line;
        // No evaluation is broken across lines.
        EXPECT_EQ(line.find("[%eval") == std::string::npos, line.find("]}") == std::string::npos) << line;
    }
    EXPECT_EQ(chess::readPgn(text).at(0).moves, game.moves);
}
