#pragma once

#include <cstdio>

#include "scene/scene.h"

// The one scene, reachable from every window-system callback.
extern Scene* theScene;

// Start-up up to, not including, the main loop: scene, image library, window,
// GLEW and extension checks, light and depth state, shader program, scene
// set-up, callbacks and tick clock. Ends the process on a fatal condition.
// A tool hands in `script` to be played in place of "gameplan.txt", which is
// then never opened.
void initialise(int argc, char** argv, FILE* script = nullptr);

// The process entry: initialise, then GLUT's main loop, which never returns.
int startUp(int argc, char** argv);

// Prints the GL and GLSL versions, one a line.
void printGlVersions();
