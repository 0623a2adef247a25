#pragma once

#include "chess/position.h"

#include <string>

namespace tovarune::chess {

// Why a position read from a game's FEN cannot be played from, or empty:
// the side not to move in check, castling rights that do not fit the king
// and rooks (in standard chess the king on e1 or e8 and the rooks on the a-
// and h-files), an en passant square without the pawn that skipped it.
std::string positionProblem(const Position& position, bool chess960);

}  // namespace tovarune::chess
