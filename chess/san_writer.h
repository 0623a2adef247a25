#pragma once

#include <string>

#include "chess/position.h"

namespace tovarune::chess {

// A legal move of `before` in standard algebraic notation, as a chess player
// writes it whatever the PGN text said: "Nbd7", "exd6", "e8=Q+", "O-O-O",
// "Rd8#".
std::string writeSan(const Position& before, const Move& move);
// The same, for a caller that has already played the move: `after` is
// applyMove(before, move).
std::string writeSan(const Position& before, const Move& move, const Position& after);

}  // namespace tovarune::chess
