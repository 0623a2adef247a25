#pragma once

#include "scene/scene.h"
#include "tools/overlay/square_marks.h"

// Tints squares on the board after renderFrame has drawn the frame, with the
// frame's camera matrices and depth buffer: pieces standing in front of a
// square cover its tint, and the mirror images (drawn inside the frame) never
// show it. Squares off the board are left out. GL state comes back as found.
//
//     renderFrame(scene);
//     drawSquareMarks(scene, {{*squareNamed("e2"), *squareNamed("e4")}, std::nullopt});
void drawSquareMarks(const Scene& scene, const SquareHighlights& marks);
