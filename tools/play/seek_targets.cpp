/*
 * Both seek helpers scan every timeline move in list order to find the start tick the move keys
 * jump to.
 */
#include "tools/play/seek_targets.h"

#include <algorithm>

int64_t nextMoveStart(const GameTimeline& timeline, int64_t tick)
{
    for (const TimelineMove& move : timeline.moves)
        if (move.startTick > tick)
            return move.startTick;
    // With no later move, max keeps a tick already past the replay's end where it is instead of
    // jumping back.
    return std::max(tick, timeline.lengthTicks);
}

int64_t previousMoveStart(const GameTimeline& timeline, int64_t tick)
{
    int64_t found = 0;
    for (const TimelineMove& move : timeline.moves)
        if (move.startTick < tick)
            found = move.startTick;
    return found;
}
