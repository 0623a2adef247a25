/*
 * Checks two readers of UCI engine output against tables of lines. scoreOfInfo takes the score of
 * an info line, and moveOfBestMove takes the move of a bestmove line. Each table pairs a line with
 * its expected result, where nullopt means the line must be refused.
 */
#include "tools/engine/uci_lines.h"

#include <gtest/gtest.h>

using namespace tovarune::engine;

TEST(UciLinesTest, TheScoreOfTheMainLine)
{
    struct Case {
        const char* line;
        // Unset when the line should give no score at all.
        std::optional<UciScore> score;
    };
    // Only the first principal variation counts, so "multipv 2" is refused. A "score" after "info
    // string" is text. A missing number, a number with trailing junk such as "1x", or a wdl score
    // refuses. Runs of spaces or tabs separate words. Either bound word sets bound.
    const Case cases[] = {
        {"info depth 12 seldepth 15 multipv 1 score cp 35 nodes 1000 pv e2e4 e7e5", UciScore{false, 35, false}},
        {"info depth 20 score cp -120 upperbound nodes 5 pv d2d4", UciScore{false, -120, true}},
        {"info depth 20 score cp 80 lowerbound", UciScore{false, 80, true}},
        {"info depth 30 score mate -3 pv h2h3", UciScore{true, -3, false}},
        {"info  depth 5\tscore   mate 2", UciScore{true, 2, false}},
        {"info depth 12 multipv 2 score cp 10 pv a2a3", std::nullopt},
        {"info currmove e2e4 currmovenumber 1", std::nullopt},
        {"info string score cp 50 is not a score", std::nullopt},
        {"info depth 3 score cp", std::nullopt},
        {"info depth 3 score cp 1x", std::nullopt},
        {"info depth 3 score wdl 10 20 970", std::nullopt},
        // Held within 1000 pawns and 1000 moves to a mate.
        {"info depth 9 score cp -2147483648", UciScore{false, -100000, false}},
        {"info depth 9 score cp 2147483647", UciScore{false, 100000, false}},
        {"info depth 9 score mate -2147483648", UciScore{true, -1000, false}},
        {"info depth 9 score mate 1001 lowerbound", UciScore{true, 1000, true}},
        {"info depth 9 score cp 99999", UciScore{false, 99999, false}},
        {"bestmove e2e4", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<UciScore> score = scoreOfInfo(c.line);
        // ASSERT ends the whole test on a mismatch, so the dereferences below run only when both
        // sides hold a value.
        ASSERT_EQ(score.has_value(), c.score.has_value()) << c.line;
        if (score) {
            EXPECT_EQ(score->mate, c.score->mate) << c.line;
            EXPECT_EQ(score->value, c.score->value) << c.line;
            EXPECT_EQ(score->bound, c.score->bound) << c.line;
        }
    }
}

TEST(UciLinesTest, TheMoveOfABestMoveLine)
{
    // A bare "bestmove", "(none)" and "0000" give an empty move rather than nullopt. The first
    // word must be exactly "bestmove", and a ponder move is dropped.
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"bestmove e2e4 ponder e7e5", "e2e4"}, {"bestmove e7e8q", "e7e8q"}, {"bestmove (none)", ""},
        {"bestmove 0000", ""},                 {"bestmove", ""},             {"info depth 1", std::nullopt},
        {"bestmoves e2e4", std::nullopt},
    };
    for (const auto& [line, move] : cases)
        EXPECT_EQ(moveOfBestMove(line), move) << line;
}
