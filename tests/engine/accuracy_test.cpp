#include "tools/engine/accuracy.h"

#include <gtest/gtest.h>

using namespace tovarune;
using namespace tovarune::engine;

TEST(AccuracyTest, TheFormulaAtKnownDrops)
{
    struct Case {
        double before, after, accuracy;
    };
    // 103.1668 * exp(-0.04354 * drop) - 3.1669, within 0 to 100.
    const Case cases[] = {
        {50, 50, 99.9999}, {60, 50, 63.5826}, {80, 50, 24.7756}, {70, 40, 24.7756},
        {100, 0, 0.0},     {30, 45, 100.0},   {55, 53, 91.3962},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(moveAccuracy(c.before, c.after), c.accuracy, 1e-3) << c.before << " to " << c.after;
}

TEST(AccuracyTest, EachSideAveragesItsOwnMoves)
{
    const chess::ConvertedGame game = *chess::convertGame(chess::readPgn("1. e4 e5 2. Nf3 Qh4 *").at(0), 1).game;
    std::vector<PositionAnalysis> positions(5);
    for (std::size_t k = 0; k < 5; ++k)
        positions[k].evaluation = Evaluation{false, 0};
    // Black's 2... Qh4 hands White 10 points of winning chances; 1... e5 loses nothing.
    positions[4].evaluation = Evaluation{false, 110};
    const double chance = winChance(Evaluation{false, 110}, chess::Color::Black);
    EXPECT_NEAR(*sideAccuracy(game.moves, positions, chess::Color::Black),
                (moveAccuracy(50, 50) + moveAccuracy(50, chance)) / 2, 1e-9);
    EXPECT_NEAR(*sideAccuracy(game.moves, positions, chess::Color::White), moveAccuracy(50, 50), 1e-9);
    // The engine's own move loses nothing, whatever the next search says.
    positions[3].best = game.moves[3].move;
    EXPECT_NEAR(*sideAccuracy(game.moves, positions, chess::Color::Black), (moveAccuracy(50, 50) + 100) / 2, 1e-9);
    // No evaluation before any of a side's moves: no accuracy.
    for (PositionAnalysis& position : positions)
        position.evaluation.reset();
    EXPECT_FALSE(sideAccuracy(game.moves, positions, chess::Color::White));
}
