#pragma once

#include <string>

#include "tools/cli/option_table.h"

inline constexpr int QUICK_FRAMES = 10;

struct BenchOptions {
    std::string dataDirectory;  // empty: the working directory is the staged folder
    int frames = 40;            // timed frames of each kind
    double secondsBetweenFrames = 5.0;  // 40 frames span the sample game
    int rawLoadRuns = 5;
    bool quick = false;       // a first look: QUICK_FRAMES frames and one raw load
    bool check = false;       // a goal not met makes the exit status 3
    bool verbose = false;     // let the viewer's start-up messages through
    bool bareWindow = false;  // only time a bare GLUT window's start-up (the bench runs itself so)
    bool help = false;
    bool version = false;
};

// False, with the reason in error, for an unknown option or a bad value.
bool parseBenchOptions(int argc, char** argv, BenchOptions& options, std::string& error);

// The bench's options, for its parser, its help and its tests.
const OptionTable& benchOptionTable();

std::string benchUsage();
