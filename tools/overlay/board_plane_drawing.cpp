#include "tools/overlay/board_plane_drawing.h"

#include <GL/glew.h>

void beginBoardPlaneDrawing(const Scene& scene)
{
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
    glDisable(GL_POLYGON_SMOOTH);  // would fray the seams between triangles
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
}

void tintBoardSquare(BoardSquare square, MarkColour colour)
{
    if (!onBoard(square))
        return;
    glColor4f(colour.red, colour.green, colour.blue, colour.alpha);
    glBegin(GL_QUADS);
    for (const Vector3& corner : squareCorners(square))
        glVertex3f(corner.x, corner.y, corner.z);
    glEnd();
}
