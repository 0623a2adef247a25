#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include "chess/game_conversion.h"
#include "chess/pgn_reader.h"

// The openings a table names by position: each game of an ECO table (as
// pgn-extract installs it) names the position its moves reach with its ECO,
// Opening and Variation tags.
struct Opening {
    std::string eco;   // "C41"
    std::string name;  // "Philidor, exchange variation"
};

struct OpeningTable {
    std::unordered_map<std::string, Opening> byPosition;  // keyed by chess::positionKey
};

// pgn-extract's table is 250 kB; a table four times as large is refused.
inline constexpr std::size_t MAX_OPENING_TABLE_BYTES = 1024 * 1024;

// The table at `path`; what could be read of it, nothing when it is missing,
// unreadable, not a regular file or larger than MAX_OPENING_TABLE_BYTES, or
// when a stop signal comes while it is read. Lines from a set-up position
// (a FEN tag) or deeper than an opening goes are left out. A position named
// twice keeps its first name.
OpeningTable readOpeningTable(const std::string& path);

// $TOVARUNE_ECO_TABLE when set (set but empty: no table), else
// pgn-extract's table.
std::string openingTablePath();

// The table at openingTablePath(), read once and kept.
const OpeningTable& openingTable();

// A recording's parts are handed the opening line the recorder found rather
// than each reading the table again: the entries a part's environment gets
// ("NAME=value"), and in a part, the line handed over.
std::vector<std::string> openingForParts(const std::string& line);
std::string handedOpening();

// "C41 Philidor's defence", the line a title card shows. The game's own
// Opening (and Variation) tag wins; otherwise the last position of the game
// the table names, agreeing with the game's ECO tag when it has one, so a
// transposed move order finds its opening; never for a game from a set-up
// position. Cut to 200 characters, far more than an opening's name takes,
// so a tag of any length is handed on whole. Empty when no name is known.
std::string openingLine(const OpeningTable& table, const tovarune::chess::PgnGame& game,
                        const tovarune::chess::ConvertedGame& converted);
