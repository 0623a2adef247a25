#pragma once

#include "chess/game_conversion.h"
#include "tools/engine/game_analysis.h"

#include <optional>

namespace tovarune::engine {

// One move's accuracy in percent from its mover's winning chances before
// and after it (0 to 100 each), by the formula lichess publishes:
// 103.1668 * exp(-0.04354 * (before - after)) - 3.1669, held within 0 to 100.
double moveAccuracy(double chanceBefore, double chanceAfter);

// A side's accuracy over the game: the mean of its moves' accuracies, each
// move judged between the evaluations of the positions before and after it
// (a checkmate on the board wins outright, the engine's own best move
// loses nothing); nothing when none of its moves
// has both.
std::optional<double> sideAccuracy(const std::vector<chess::ConvertedMove>& moves,
                                   const std::vector<PositionAnalysis>& positions, chess::Color side);

}  // namespace tovarune::engine
