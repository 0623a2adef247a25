#pragma once

#include "chess/pgn_reader.h"

#include <cstddef>
#include <string>

namespace tovarune {

// The list line of game `number`: number, White, Black, Event and Result,
// tab-separated, ending in a line end. A missing tag shows as "?"; a missing
// Result tag falls back to the movetext's closing marker.
std::string formatGameLine(std::size_t number, const chess::PgnGame& game);

}  // namespace tovarune
