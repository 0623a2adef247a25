#pragma once

#include "scene/scene.h"

// The passes of a frame, in the order renderFrame runs them. Each leaves the
// GL state the next one expects; they are public so that tests can compose
// a frame with one pass left out.
void shadowPass(const Scene& scene);
void boardMaskPass(const Scene& scene);
void beginLitPasses(const Scene& scene);
void mirrorImagesPass(const Scene& scene);
void translucentBoardPass(const Scene& scene);
void piecesPass(const Scene& scene);
void skyBoxPass(const Scene& scene);
void overlayPass(const Scene& scene);
