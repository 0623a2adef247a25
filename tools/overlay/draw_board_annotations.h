#pragma once

#include "tools/presentation/board_annotations.h"
#include "scene/scene.h"

// Draws a study's squares (tinted) and arrows on the board after renderFrame
// has drawn the frame, as drawSquareMarks does: pieces standing on or in
// front of them cover them, the mirror images never show them. An arrow's
// head is the exception: where a piece covers it, it is drawn translucent
// over the piece, so the attacked piece does not hide it. Marks off the
// board are left out. GL state comes back as found.
//
//     renderFrame(scene);
//     drawBoardAnnotations(scene, annotationsAtTick(timeline, tick));
void drawBoardAnnotations(const Scene& scene, const BoardAnnotations& annotations);
