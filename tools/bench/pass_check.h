#pragma once

#include "scene/scene.h"

// Whether running PASSES one by one draws the very image renderFrame draws,
// so that the per-pass figures belong to the frame that is timed. llvmpipe
// renders bit-identically, so the two back buffers must match exactly.
bool passesDrawTheFrame(const Scene& scene);
