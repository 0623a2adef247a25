#pragma once

#include <cstdio>
#include <string>

#include "tools/bench/frame_timing.h"
#include "tools/bench/raw_load.h"

struct BenchResults {
    std::string renderer;  // GL renderer and version
    int width = 0, height = 0;
    int frames = 0;
    double frameMs = 0;  // median full frame
    double floorMs = 0;  // median clear-and-swap frame
    PassTimes passMs{};  // median of each pass, finished each
    double startupMs = 0;     // the viewer's start-up to its first frame
    double bareWindowMs = 0;  // a bare GLUT window's, in a fresh process too
    RawLoad rawLoad;          // medians of parse and decode
};

// Full frame at most this many clear-and-swap frames; start-up at most this
// many times a bare window's start-up plus the raw load.
inline constexpr double FRAME_GOAL = 30;
inline constexpr double STARTUP_GOAL = 2;

bool frameGoalMet(const BenchResults& results);
bool startupGoalMet(const BenchResults& results);

// The human-readable table, each goal met or NOT MET, then the one BENCH line.
void printReport(const BenchResults& results, std::FILE* out);

// The line scripts read, without its newline: BENCH, then key=value pairs
// separated by single spaces, one pair for each pass among them.
std::string benchLine(const BenchResults& results);
