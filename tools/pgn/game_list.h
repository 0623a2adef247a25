#pragma once

#include "tools/pgn/pgn_reader.h"

#include <string>
#include <vector>

namespace tovarune {

// One line per game: number, White, Black, Event and Result, tab-separated.
// A missing tag shows as "?"; a missing Result tag falls back to the
// movetext's closing marker.
std::string formatGameList(const std::vector<chess::PgnGame>& games);

}  // namespace tovarune
