#pragma once

#include "tools/presentation/board_annotations.h"
#include "scene/scene.h"

// Draws a study's squares (tinted) and arrows on the board after renderFrame
// has drawn the frame, as drawSquareMarks does: pieces standing on or in
// front of them cover them, the mirror images never show them. Marks off the
// board are left out. GL state comes back as found.
//
//     renderFrame(scene);
//     drawBoardAnnotations(scene, annotationsAtTick(timeline, tick));
void drawBoardAnnotations(const Scene& scene, const BoardAnnotations& annotations);
