#include "tools/overlay/draw_square_marks.h"

#include <GL/glew.h>

#include "tools/overlay/board_plane_drawing.h"
#include "tools/overlay/gl_state_scope.h"

namespace {

void tintSquare(BoardSquare square, MarkColour colour)
{
    if (!onBoard(square))
        return;
    glColor4f(colour.red, colour.green, colour.blue, colour.alpha);
    glBegin(GL_QUADS);
    for (const Vector3& corner : squareCorners(square))
        glVertex3f(corner.x, corner.y, corner.z);
    glEnd();
}

}  // namespace

void drawSquareMarks(const Scene& scene, const SquareHighlights& marks)
{
    if (marks.lastMove.empty() && !marks.checkedKing)
        return;
    const GlStateScope saved;
    beginBoardPlaneDrawing(scene);

    for (BoardSquare square : marks.lastMove)
        if (!marks.checkedKing || square != *marks.checkedKing)
            tintSquare(square, LAST_MOVE_COLOUR);
    if (marks.checkedKing)
        tintSquare(*marks.checkedKing, CHECK_COLOUR);
}
