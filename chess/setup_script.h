#pragma once

#include "chess/move_script.h"
#include "chess/position.h"

#include <string>
#include <vector>

namespace tovarune::chess {

// The script entries that take the viewer's board from the starting array
// to `target`'s placement, or why the array cannot give it.
struct SetupScript {
    std::vector<ScriptEntry> entries;
    std::string error;
};

// Each piece of the target is a piece of the array of its colour and kind,
// the one nearest where possible; a piece beyond the array (a third rook, a
// second queen) is a pawn promoted by the entry that brings it, so a side
// may have as many of them as it has pawns off the board. The array's other
// pieces are taken: by the piece of the other colour that comes to their
// square, or else by the other side's king. Every entry takes nothing or a
// piece of the other colour and starts on an occupied square.
SetupScript setupScript(const Position& target);

}  // namespace tovarune::chess
