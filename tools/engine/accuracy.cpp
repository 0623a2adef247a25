/*
 * Scores moves from the engine's evaluations. moveAccuracy maps the fall in the mover's winning
 * chance to a percentage, and sideAccuracy averages that over one side's moves, pairing move k
 * with positions k and k+1.
 */
#include "tools/engine/accuracy.h"

#include <algorithm>
#include <cmath>

namespace tovarune::engine {

double moveAccuracy(double chanceBefore, double chanceAfter)
{
    // Worked example: no loss gives 103.1668 - 3.1669 = 99.9999; a fall from 60 to 40 gives
    // 103.1668 * exp(-0.8708) - 3.1669, about 40. A gain would go past 100, so the result is
    // clamped.
    const double accuracy = 103.1668 * std::exp(-0.04354 * (chanceBefore - chanceAfter)) - 3.1669;
    return std::clamp(accuracy, 0.0, 100.0);
}

std::optional<double> sideAccuracy(const std::vector<chess::ConvertedMove>& moves,
                                   const std::vector<PositionAnalysis>& positions, chess::Color side)
{
    double sum = 0;
    int counted = 0;
    // Positions may run shorter than moves + 1; moves without an analysed position after them are
    // not counted.
    for (std::size_t k = 0; k < moves.size() && k + 1 < positions.size(); ++k) {
        const std::optional<Evaluation>& before = positions[k].evaluation;
        if (moves[k].side != side || !before)
            continue;
        const std::optional<Evaluation>& after = positions[k + 1].evaluation;
        // The engine's own move loses nothing by its own search.
        const bool best = positions[k].best && *positions[k].best == moves[k].move;
        // With no evaluation after the move, the mover's chance after it is taken as 100, so the
        // move scores near 100.
        sum += best ? 100.0 : moveAccuracy(winChance(*before, side), after ? winChance(*after, side) : 100.0);
        ++counted;
    }
    if (counted == 0)
        return std::nullopt;
    return sum / counted;
}

}  // namespace tovarune::engine
