#pragma once

#include <string>
#include <unordered_map>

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

// The table at `path`; what could be read of it, nothing when it is missing
// or unreadable. A position named twice keeps its first name.
OpeningTable readOpeningTable(const std::string& path);

// $TOVARUNE_ECO_TABLE when set, else pgn-extract's table.
std::string openingTablePath();

// The table at openingTablePath(), read once and kept.
const OpeningTable& openingTable();

// "C41 Philidor's defence", the line a title card shows. The game's own
// Opening (and Variation) tag wins; otherwise the last position of the game
// the table names, agreeing with the game's ECO tag when it has one, so a
// transposed move order finds its opening. Empty when no name is known.
std::string openingLine(const OpeningTable& table, const tovarune::chess::PgnGame& game,
                        const tovarune::chess::ConvertedGame& converted);
