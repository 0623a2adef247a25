#include "tools/game/move_numbers.h"

#include "tools/presentation/replay_limits.h"

std::optional<std::pair<std::size_t, std::size_t>> movesNumbered(const GameTimeline& timeline, int n)
{
    std::optional<std::pair<std::size_t, std::size_t>> found;
    for (std::size_t i = 0; i < timeline.moves.size(); ++i)
        if (timeline.moves[i].move.number == n)
            found = std::make_pair(found ? found->first : i, i);
    return found;
}

std::string missingMove(const std::string& what, int number, const GameTimeline& timeline)
{
    const int last = timeline.moves.empty() ? 0 : timeline.moves.back().move.number;
    const std::string length =
        timeline.finished ? "the game has " + std::to_string(last) + (last == 1 ? " move" : " moves")
                          : "the replay stops at its limit of " + limitHours() + " hours, in move " +
                                std::to_string(last);
    return what + " " + std::to_string(number) + ": " + length;
}
