#pragma once

#include <optional>
#include <string>

namespace tovarune {

struct ScriptPosition {
    std::optional<std::string> placement;  // the piece-placement field of FEN
    std::string error;                     // why there is none, for the user
};

// Replays a move script as the viewer does, at a steady tick rate and
// without a window, and gives the board it ends on; promoted pieces show as
// their new kind. A replay that has not finished after a day of ticks, or
// ends with a piece off the board or two on one square, gives an error.
ScriptPosition replayToPlacement(const std::string& scriptText, float ticksPerSecond);

}  // namespace tovarune
