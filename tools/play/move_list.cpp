#include "tools/play/move_list.h"

#include <algorithm>

MoveListView moveListAt(const GameTimeline& timeline, int64_t tick, std::size_t maxRows)
{
    MoveListView view;
    const std::size_t count = timeline.moves.size();
    if (count == 0 || maxRows == 0)
        return view;
    const std::optional<std::size_t> playing = moveAtTick(timeline, tick);
    // The move in play sits a third of the way down, so the next moves show.
    const std::size_t anchor = playing.value_or(0);
    const std::size_t shown = std::min(count, maxRows);
    const std::size_t first = std::min(anchor - std::min(anchor, shown / 3), count - shown);
    for (std::size_t i = first; i < first + shown; ++i)
        view.rows.push_back(moveCaption(timeline.moves[i].move));
    if (playing)
        view.current = *playing - first;
    return view;
}
