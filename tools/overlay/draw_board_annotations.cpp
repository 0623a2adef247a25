#include "tools/overlay/draw_board_annotations.h"

#include <GL/glew.h>

#include "tools/overlay/annotation_colours.h"
#include "tools/overlay/arrow_shape.h"
#include "tools/overlay/board_plane_drawing.h"
#include "tools/overlay/gl_state_scope.h"

namespace {

void drawArrow(const ArrowMark& arrow)
{
    if (!onBoard(arrow.from) || !onBoard(arrow.to))
        return;
    const MarkColour colour = arrowColour(arrow.color);
    glColor4f(colour.red, colour.green, colour.blue, colour.alpha);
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
        tintBoardSquare(square.square, squareMarkColour(square.color));
    for (const ArrowMark& arrow : annotations.arrows)
        drawArrow(arrow);
}
