#pragma once

#include "chess/position.h"

#include <string>
#include <string_view>

namespace tovarune::chess {

// The viewer's board as a move script drives it: an entry slides the piece on
// its source square to its destination and takes whatever stood there.
// Stricter than the viewer, it refuses entries the converter should never
// write: a malformed line, an empty source square, a piece taking one of
// its own colour, a missing final line end.
struct ScriptReplay {
    Placement placement;
    std::string error;  // empty when every entry played
};

ScriptReplay replayScript(std::string_view script, Placement start = placementOf(initialPosition()));

}  // namespace tovarune::chess
