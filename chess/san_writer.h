#pragma once

#include <string>
#include <vector>

#include "chess/position.h"

namespace tovarune::chess {

// A legal move of `before` in standard algebraic notation, as a chess player
// writes it whatever the PGN text said: "Nbd7", "exd6", "e8=Q+", "O-O-O",
// "Rd8#".
std::string writeSan(const Position& before, const Move& move);
// The same for a caller that has played the move and listed the legal moves
// on both sides of it: `legal` are before's, `after` is applyMove(before,
// move) and `replies` are its legal moves.
std::string writeSan(const Position& before, const std::vector<Move>& legal, const Move& move, const Position& after,
                     const std::vector<Move>& replies);

}  // namespace tovarune::chess
