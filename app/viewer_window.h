#pragma once

// GLUT started and the viewer's window opened, 1024x768 with double
// buffering, depth and stencil, its context current: the viewer's and the
// benchmark's bare window alike, so the benchmark times what the viewer gets.
void openViewerWindow(int argc, char** argv);
