#pragma once

#include <string>

// Start-up times, each from the first start-up call to the first frame
// swapped and finished, in milliseconds.

// The viewer's: startInProcess (initialise and the window's first reshape),
// then the display callback's frame. Its messages are held back unless
// verbose. Run it once per process; it leaves the viewer running.
double timeViewerStartup(char* program, bool verbose);

// The least any GLUT program pays: glutInit, a window of the viewer's size
// and display mode, one cleared frame. Run it once per process.
double timeBareWindowStartup(int argc, char** argv);

// Runs this program again as `--bare-window`, so that the bare window starts
// in a fresh process as the viewer did, and reads the figure it prints;
// negative when that run failed.
double timeBareWindowInFreshProcess(const std::string& programName);
