#include "tools/overlay/draw_square_marks.h"

#include <GL/glew.h>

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
    glUseProgram(0);
    glViewport(0, 0, scene.windowWidth, scene.windowHeight);
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixf(scene.cameraProjection.data());
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixf(scene.cameraView.data());
    glActiveTexture(GL_TEXTURE0);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_POLYGON_SMOOTH);  // would fray the quads' diagonal seam
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // In the board's own plane, pulled just in front of it so the board does
    // not hide it, yet behind every piece standing on it. Depth stays as the
    // frame left it.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1, -2);

    for (BoardSquare square : marks.lastMove)
        if (!marks.checkedKing || square != *marks.checkedKing)
            tintSquare(square, LAST_MOVE_COLOUR);
    if (marks.checkedKing)
        tintSquare(*marks.checkedKing, CHECK_COLOUR);
}
