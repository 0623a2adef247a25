#include "tools/overlay/draw_board_annotations.h"

#include <GL/glew.h>

#include <vector>

#include "tools/overlay/annotation_colours.h"
#include "tools/overlay/arrow_shape.h"
#include "tools/overlay/board_plane_drawing.h"
#include "tools/overlay/gl_state_scope.h"

namespace {

void drawTriangles(const std::vector<BoardTriangle>& triangles)
{
    glBegin(GL_TRIANGLES);
    for (const BoardTriangle& triangle : triangles)
        for (const BoardPoint& corner : triangle)
            glVertex3f(corner.x, 0, corner.z);
    glEnd();
}

bool drawn(const ArrowMark& arrow)
{
    return onBoard(arrow.from) && onBoard(arrow.to);
}

void setArrowColour(const ArrowMark& arrow)
{
    const MarkColour colour = arrowColour(arrow.color);
    glColor4f(colour.red, colour.green, colour.blue, colour.alpha);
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
    for (const ArrowMark& arrow : annotations.arrows) {
        if (!drawn(arrow))
            continue;
        setArrowColour(arrow);
        drawTriangles(arrowTriangles(arrow.from, arrow.to));
    }
    // A head hidden by the piece it points at would hide what the arrow
    // says: heads go again over the pieces, only where a piece stood in
    // front of them, so every pixel is blended once.
    glDepthFunc(GL_GREATER);
    for (const ArrowMark& arrow : annotations.arrows) {
        if (!drawn(arrow))
            continue;
        setArrowColour(arrow);
        drawTriangles(arrowHeadTriangles(arrow.from, arrow.to));
    }
}
