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

// The number of the last move a recording shows: --to-move, else the game's last.
int lastMoveShown(const std::optional<int>& toMove, const GameTimeline& timeline);

// "--start is at or after the end of the recording, 12.5 seconds".
std::string startTooLate(double endSeconds);
