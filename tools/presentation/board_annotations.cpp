/*
 * Filters the move in play's marks down to those on the board, adding the engine's better move
 * only once the move has arrived.
 */
#include "tools/presentation/board_annotations.h"

namespace {

bool bothOnBoard(const ArrowMark& arrow)
{
    return onBoard(arrow.from) && onBoard(arrow.to);
}

}  // namespace

BoardAnnotations annotationsAtTick(const GameTimeline& timeline, int64_t tick)
{
    const std::optional<std::size_t> index = moveAtTick(timeline, tick);
    // Before the first move starts there is no move in play, so nothing is shown.
    if (!index)
        return {};
    const TimelineMove& played = timeline.moves[*index];
    const GameMove& move = played.move;
    BoardAnnotations shown;
    for (const SquareMark& square : move.squares)
        if (onBoard(square.square))
            shown.squares.push_back(square);
    for (const ArrowMark& arrow : move.arrows)
        if (bothOnBoard(arrow))
            shown.arrows.push_back(arrow);
    // The engine's move answers the position the move left: shown once it stands.
    if (move.better && bothOnBoard(*move.better) && tick >= arrivalTick(timeline, played))
        shown.arrows.push_back(*move.better);
    return shown;
}
