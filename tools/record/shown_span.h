#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <utility>

#include "tools/game/move_numbers.h"
#include "tools/presentation/game_timeline.h"

// The moves and moments a recording is asked to show, and what to say when
// it cannot show them.

std::string notFinishedError();

// The half-moves a recording shows, from the first of the move --from-move
// names (the game's first without it) to the last of the one --to-move names
// (none without it: on to the end); an error line naming the option and the
// moves the game has when it has no such move.
struct MovesAsked {
    std::size_t first = 0;
    std::optional<std::size_t> last;
    std::string error;
};
MovesAsked movesAsked(const std::optional<int>& fromMove, const std::optional<int>& toMove,
                      const GameTimeline& timeline);

// The number of the last move a recording shows: --to-move, else the game's last.
int lastMoveShown(const std::optional<int>& toMove, const GameTimeline& timeline);

// "--start is at or after the end of the recording, 12.5 seconds".
std::string startTooLate(double endSeconds);
