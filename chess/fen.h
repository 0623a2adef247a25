#pragma once

#include "chess/position.h"

#include <optional>
#include <string>
#include <string_view>

namespace tovarune::chess {

// A position from Forsyth-Edwards Notation. The two move counters may be
// left off (they default to 0 and 1). Gives nothing for text that is not a
// well-formed FEN or that places pawns on the first or last rank or does not
// give each side exactly one king.
std::optional<Position> positionFromFen(std::string_view fen);

std::string fenOf(const Position& position);

}  // namespace tovarune::chess
