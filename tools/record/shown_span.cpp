/*
 * Turns --from-move and --to-move into half-move indices of the timeline and supplies the messages
 * for spans that cannot be shown.
 */
#include "tools/record/shown_span.h"

#include <cstdio>

#include "tools/presentation/replay_limits.h"

MovesAsked movesAsked(const std::optional<int>& fromMove, const std::optional<int>& toMove,
                      const GameTimeline& timeline)
{
    // Defaults: from the first half-move, with no last, so the recording runs on to the end.
    MovesAsked asked;
    if (fromMove) {
        const auto moves = movesNumbered(timeline, *fromMove);
        if (!moves)
            return {0, std::nullopt, missingMove("--from-move", *fromMove, timeline)};
        asked.first = moves->first;
    }
    if (toMove) {
        const auto moves = movesNumbered(timeline, *toMove);
        if (!moves)
            return {0, std::nullopt, missingMove("--to-move", *toMove, timeline)};
        // The last half-move carrying that number, so a move with both sides' replies is shown
        // whole.
        asked.last = moves->second;
    }
    return asked;
}

int lastMoveShown(const std::optional<int>& toMove, const GameTimeline& timeline)
{
    return toMove.value_or(timeline.moves.empty() ? 0 : timeline.moves.back().move.number);
}

std::string notFinishedError()
{
    return "the replay does not finish within " + limitHours() + " hours; give --end";
}

std::string startTooLate(double endSeconds)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", endSeconds);
    return std::string("--start is at or after the end of the recording, ") + text + " seconds";
}
