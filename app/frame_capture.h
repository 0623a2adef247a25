#pragma once

#include <cstdio>

#include "image/image.h"
#include "scene/scene.h"

// Rendering a chosen moment of the replay in-process, the way the program
// shows it: start-up without the main loop, the window's first reshape, a
// number of update ticks at a fixed rate, then one frame read back.

// Start-up in the working directory, then the reshape GLUT would deliver;
// `script`, when given, is played in place of "gameplan.txt".
Scene& startInProcess(int argc, char** argv, FILE* script = nullptr);

// Draws the first frame after start-up and drops it. That frame still has
// the set-up's white colour and a shader "alpha" of 0; every later frame
// inherits the overlay's grey and 0.6, so frames meant to look as the
// running viewer shows them come after this one.
void drawFirstFrame(const Scene& scene);

// The window's back buffer as drawn so far, before it would be swapped.
Image readBackBuffer(int width, int height);

// Renders one frame and reads it back.
Image renderToImage(const Scene& scene);
