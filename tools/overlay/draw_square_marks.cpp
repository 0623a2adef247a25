/*
 * Tints the last move's squares and a checked king's square on the board plane, under the frame's
 * depth.
 */
#include "tools/overlay/draw_square_marks.h"

#include "tools/overlay/board_plane_drawing.h"
#include "tools/overlay/gl_state_scope.h"

void drawSquareMarks(const Scene& scene, const SquareHighlights& marks)
{
    if (marks.lastMove.empty() && !marks.checkedKing)
        return;
    const GlStateScope saved;
    beginBoardPlaneDrawing(scene);

    // A last-move square that holds the checked king gets only the check tint, not both blended.
    for (BoardSquare square : marks.lastMove)
        if (!marks.checkedKing || square != *marks.checkedKing)
            tintBoardSquare(square, LAST_MOVE_COLOUR);
    if (marks.checkedKing)
        tintBoardSquare(*marks.checkedKing, CHECK_COLOUR);
}
