#pragma once

#include <string>

struct BenchOptions {
    std::string dataDirectory;  // empty: the working directory is the staged folder
    int frames = 40;            // timed frames for each measurement
    double secondsBetweenFrames = 5.0;  // 40 frames span the sample game
    int startupRuns = 3;        // start-ups measured, each in a fresh process
    int rawLoadRuns = 5;
    bool quick = false;         // frames and passes only: one start-up, no triangle or load study
    bool verbose = false;       // let the program's start-up messages through
    bool help = false;
};

// False, with the reason in error, for an unknown option or a bad value.
bool parseBenchOptions(int argc, char** argv, BenchOptions& options, std::string& error);

const char* benchUsage();
