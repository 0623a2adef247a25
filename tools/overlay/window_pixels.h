#pragma once

#include "tools/overlay/caption.h"

// Drawing flat over a finished frame, in window pixels.

// The window's pixels with the origin at the top-left, no program, and
// nothing of the 3D passes' depth, stencil, lighting, culling or colour mask
// in the way. Blending and texturing are left to the caller.
void startWindowPixels(int windowWidth, int windowHeight);

// `rect` as one quad in the current colour.
void fillWindowRect(const WindowRect& rect);
