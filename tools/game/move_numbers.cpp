/*
 * Finds half-moves by their move number in a replay's timeline and words the message for a number
 * the timeline lacks. That message gives the game's length, its range of moves when it starts from
 * a set-up position, or the move where the replay limit stopped it.
 */
#include "tools/game/move_numbers.h"

#include "tools/presentation/replay_limits.h"

std::optional<std::pair<std::size_t, std::size_t>> movesNumbered(const GameTimeline& timeline, int64_t n)
{
    std::optional<std::pair<std::size_t, std::size_t>> found;
    // Each match keeps the first index already found and moves the last one on. With 17... at
    // index 32 and 18. at index 33, asking for 17 gives (32, 32) if the game starts with Black to
    // move. A number never matched leaves the result unset.
    for (std::size_t i = 0; i < timeline.moves.size(); ++i)
        if (timeline.moves[i].move.number == n)
            found = std::make_pair(found ? found->first : i, i);
    return found;
}

std::string missingMove(const std::string& what, int64_t number, const GameTimeline& timeline)
{
    // An empty timeline counts as first 1 and last 0, so a finished empty game reads "the game has
    // 0 moves".
    const int first = timeline.moves.empty() ? 1 : timeline.moves.front().move.number;
    const int last = timeline.moves.empty() ? 0 : timeline.moves.back().move.number;
    std::string length = "the replay stops at its limit of " + limitHours() + " hours, in move " + std::to_string(last);
    // The from-move-1 case is tested first, so a finished one-move game reads "1 move" rather than
    // "only move 1". An unfinished timeline always keeps the limit wording.
    if (timeline.finished && first == 1)
        length = "the game has " + std::to_string(last) + (last == 1 ? " move" : " moves");
    else if (timeline.finished && first == last)
        length = "the game has only move " + std::to_string(last);
    else if (timeline.finished)
        length = "the game has moves " + std::to_string(first) + " to " + std::to_string(last);
    return what + " " + std::to_string(number) + ": " + length;
}
