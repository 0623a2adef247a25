#pragma once

#include "chess/position.h"

namespace tovarune::chess {

// The position after `move`, which must be one of legalMoves(before) (or at
// least move a piece of the side to move); nothing is checked here.
Position applyMove(const Position& before, const Move& move);

}  // namespace tovarune::chess
