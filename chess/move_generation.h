#pragma once

#include "chess/position.h"

#include <vector>

namespace tovarune::chess {

// Every legal move of the side to move. A pawn reaching the last rank gives
// four moves, one per promotion piece.
std::vector<Move> legalMoves(const Position& position);

}  // namespace tovarune::chess
