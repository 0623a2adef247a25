/*
 * Finds where a move number lies in a game's timeline and words the errors for moves that are
 * missing or a replay that does not finish.
 */
#include "tools/record/recording_span.h"

#include <cstdio>

#include "tools/common/replay_limits.h"

namespace {

// Whole hours, with any fraction cut off.
std::string limitHours()
{
    return std::to_string(static_cast<int>(MAX_REPLAY_SECONDS / 3600));
}

}  // namespace

// Keeps the first matching index and moves the second to each later match. For example, move 3 at
// indices 4 and 5 gives (4, 5); no match gives nothing.
std::optional<std::pair<std::size_t, std::size_t>> movesNumbered(const GameTimeline& timeline, int n)
{
    std::optional<std::pair<std::size_t, std::size_t>> found;
    for (std::size_t i = 0; i < timeline.moves.size(); ++i)
        if (timeline.moves[i].move.number == n)
            found = std::make_pair(found ? found->first : i, i);
    return found;
}

std::string missingMove(const std::string& option, int number, const GameTimeline& timeline)
{
    // An empty timeline counts as 0 moves. An unfinished replay is described by the move where it
    // was cut, not by its length.
    const int last = timeline.moves.empty() ? 0 : timeline.moves.back().move.number;
    const std::string length =
        timeline.finished ? "the game has " + std::to_string(last) + (last == 1 ? " move" : " moves")
                          : "the replay stops at its limit of " + limitHours() + " hours, in move " +
                                std::to_string(last);
    return option + " " + std::to_string(number) + ": " + length;
}

int lastMoveShown(const std::optional<int>& toMove, const GameTimeline& timeline)
{
    return toMove.value_or(timeline.moves.empty() ? 0 : timeline.moves.back().move.number);
}

std::string notFinishedError()
{
    return "the replay does not finish within " + limitHours() + " hours; give --end";
}

// %g prints the shortest form, such as 12.5 rather than 12.500000.
std::string startTooLate(double endSeconds)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", endSeconds);
    return std::string("--start is at or after the end of the recording, ") + text + " seconds";
}
