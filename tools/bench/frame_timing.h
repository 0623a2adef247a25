#pragma once

#include <array>

#include "render/frame_passes.h"
#include "scene/scene.h"

// The display callback's frame: renderFrame, glutSwapBuffers, then glFinish
// so that the swap has been carried out when the clock stops. Milliseconds.
double timeFullFrame(const Scene& scene);

// The least any frame costs here: clear colour, depth and stencil, swap, finish.
double timeFloorFrame();

// The frame's passes with glFinish after each, then the swap: each pass's
// wall time including its rasterisation. Finishing early changes no pixel,
// only when the work is done.
using PassTimes = std::array<double, FRAME_PASS_COUNT>;
PassTimes timePasses(const Scene& scene);
