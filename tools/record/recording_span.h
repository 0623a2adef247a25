#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <utility>

#include "replay/game_timeline.h"

// The moves and moments a recording is asked to show, and what to say when
// it cannot show them.

// The indices of the first and last half-moves numbered n.
std::optional<std::pair<std::size_t, std::size_t>> movesNumbered(const GameTimeline& timeline, int n);

// "--from-move 30: the game has 17 moves", or where the replay limit cut a
// longer game.
std::string missingMove(const std::string& option, int number, const GameTimeline& timeline);

std::string notFinishedError();

// The number of the last move a recording shows: --to-move, else the game's last.
int lastMoveShown(const std::optional<int>& toMove, const GameTimeline& timeline);

// "--start is at or after the end of the recording, 12.5 seconds".
std::string startTooLate(double endSeconds);
