#pragma once

#include "chess/position.h"

#include <string>

namespace tovarune::chess {

// What makes two positions the same for opening books and repetition: the
// placement, the side to move, the castling rights and an en passant capture
// that can be played; the move counters do not count. The first four fields
// of FEN, the en passant square only when a pawn can take there, so that
// move orders that transpose meet in one key.
std::string positionKey(const Position& position);

}  // namespace tovarune::chess
