#pragma once

#include "scene/scene.h"

// The time from the start of the viewer's start-up to its first frame on
// screen: startInProcess (initialise and the window's first reshape), then
// the display callback's frame, swapped and finished.
struct StartupTiming {
    double initialiseMs = 0;
    double firstFrameMs = 0;
    double totalMs() const { return initialiseMs + firstFrameMs; }
};

StartupTiming startAndDrawFirstFrame(int argc, char** argv, bool verbose);
