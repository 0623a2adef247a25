#pragma once

#include "scene/board_square.h"
#include "scene/scene.h"
#include "tools/overlay/square_marks.h"

// Sets GL up to draw translucent shapes on the board's top surface after
// renderFrame, with the frame's camera matrices and depth buffer: pulled just
// in front of the board so it does not hide them, behind every piece standing
// on it, and never in the mirror images the frame drew below the board top.
// Call inside a GlStateScope, which puts the state back.
void beginBoardPlaneDrawing(const Scene& scene);

// One square of the board's top in the colour, after beginBoardPlaneDrawing;
// a square off the board is left out.
void tintBoardSquare(BoardSquare square, MarkColour colour);
