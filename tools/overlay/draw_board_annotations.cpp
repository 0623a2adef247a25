#include "tools/overlay/draw_board_annotations.h"

#include <GL/glew.h>

#include "tools/overlay/annotation_colours.h"
#include "tools/overlay/arrow_shape.h"
#include "tools/overlay/board_plane_drawing.h"
#include "tools/overlay/gl_state_scope.h"

namespace {

void setColour(MarkColour colour)
{
    glColor4f(colour.red, colour.green, colour.blue, colour.alpha);
}

void tintSquare(const SquareMark& mark)
{
    if (!onBoard(mark.square))
        return;
    setColour(squareMarkColour(mark.color));
    glBegin(GL_QUADS);
    for (const Vector3& corner : squareCorners(mark.square))
        glVertex3f(corner.x, corner.y, corner.z);
    glEnd();
}

void drawArrow(const ArrowMark& arrow)
{
    if (!onBoard(arrow.from) || !onBoard(arrow.to))
        return;
    setColour(arrowColour(arrow.color));
    glBegin(GL_TRIANGLES);
    for (const BoardTriangle& triangle : arrowTriangles(arrow.from, arrow.to))
        for (const BoardPoint& corner : triangle)
            glVertex3f(corner.x, 0, corner.z);
    glEnd();
}

}  // namespace

void drawBoardAnnotations(const Scene& scene, const BoardAnnotations& annotations)
{
    if (annotations.squares.empty() && annotations.arrows.empty())
        return;
    const GlStateScope saved;
    beginBoardPlaneDrawing(scene);
    for (const SquareMark& square : annotations.squares)
        tintSquare(square);
    for (const ArrowMark& arrow : annotations.arrows)
        drawArrow(arrow);
}
