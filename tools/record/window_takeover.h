#pragma once

#include "scene/scene.h"

// Takes the started viewer's window over for recording: the recorder alone
// updates and draws the scene, so the idle update, the display callback and
// the keys (Escape would quit, F2 would resize) are switched off. Then the
// window is resized and GLUT's events are pumped until the reshape has
// reached the scene and the GL drawable. False when the window did not get
// that size.
bool prepareRecordingWindow(const Scene& scene, int width, int height);
