#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tools/bench/load_breakdown.h"
#include "tools/bench/pass_timing.h"
#include "tools/bench/raw_load.h"
#include "scene/model_files.h"
#include "tools/bench/startup_timing.h"
#include "tools/bench/triangle_scaling.h"

struct BenchResults {
    int width = 0, height = 0;
    int frames = 0;
    int processors = 0;
    double loadBefore = 0;  // one-minute load average as the bench began
    double loadAfter = 0;   // and as it ended, its own threads included
    double frameMs = 0;      // median full frame
    double floorMs = 0;      // median clear-and-swap frame
    double mainCpuMs = 0;    // median main-thread CPU time per full frame
    double workerCpuMs = 0;  // median CPU time of all other threads per full frame
    double updateTickMs = 0; // updateScene, one tick
    long ownSamples = -1;    // main-thread samples in the viewer's own code; -1: not sampled
    long otherSamples = 0;

    bool timerQueries = false;
    PassTimes gpuMs{};
    PassTimes submitMs{};
    FinishedPasses finished;

    std::vector<double> startupMs;  // every run's start-up to first frame
    int failedStartups = 0;         // start-ups that ended without a figure, then tried again
    StartupTiming lastStartup;      // this process's, split
    RawLoad rawLoad;                // medians of parse and decode
    std::optional<LoadBreakdown> loads;

    std::vector<NamedModel> models;
    ScalingStudy scaling;  // no points when not measured
    LineFit fit;
};

// The human-readable table, then the one BENCH line.
void printReport(const BenchResults& results);

// The line scripts read, without its newline: BENCH, then key=value pairs
// separated by single spaces, one pair for each pass among them.
std::string benchLine(const BenchResults& results);
