#pragma once

#include "scene/scene.h"

// One frame's cost on three clocks: the wall, the main thread's CPU time
// (the program and the driver's front end: state, vertex work, binning) and
// the CPU time of every other thread (llvmpipe's rasteriser workers).
struct FrameCost {
    double wallMs = 0;
    double mainCpuMs = 0;
    double workerCpuMs = 0;
};

// The display callback's frame: renderFrame, glutSwapBuffers, then glFinish
// so that the swap has been carried out when the clock stops.
FrameCost timeFullFrame(const Scene& scene);

// The least any frame costs here: clear colour, depth and stencil, swap, finish.
FrameCost timeFloorFrame();
