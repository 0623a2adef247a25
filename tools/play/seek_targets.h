#pragma once

#include <cstdint>

#include "replay/game_timeline.h"

// Where the move keys go, as ticks of the timeline.

// The first tick of the first move that starts after `tick`; the end of the
// replay when none does.
int64_t nextMoveStart(const GameTimeline& timeline, int64_t tick);

// The first tick of the last move that started before `tick`; the start
// (tick 0) when none did.
int64_t previousMoveStart(const GameTimeline& timeline, int64_t tick);
