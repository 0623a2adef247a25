#pragma once

#include "chess/position.h"

#include <string>
#include <vector>

namespace tovarune::chess {

// One line of the viewer's move script: the piece on `from` slides to `to`,
// taking whatever stands there, and becomes `promotion` if one is given.
struct ScriptEntry {
    Square from = 0;
    Square to = 0;
    PieceType promotion = PieceType::None;
    friend bool operator==(const ScriptEntry&, const ScriptEntry&) = default;
};

// The entries that make the viewer show `move`, played in `before`: one,
// two for en passant and castling, three for a castling whose king and rook
// swap squares.
std::vector<ScriptEntry> scriptEntries(const Position& before, const Move& move);

// "e2 e4", or "e7 e8q" for a promotion; no line end.
std::string formatEntry(const ScriptEntry& entry);

// The whole script: one entry per line, each ending with a newline.
std::string formatScript(const std::vector<ScriptEntry>& entries);

}  // namespace tovarune::chess
