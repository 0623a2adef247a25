#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/cli/analysis_options.h"

namespace tovarune {

struct PgnToolOptions {
    int game = 1;              // counted from 1
    bool list = false;
    bool help = false;
    std::string output;        // empty: standard output
    std::string input = "-";   // "-": standard input
    std::string replay;        // a move script to replay instead; "-": standard input
    float ticksPerSecond = 60;
    AnalysisOptions analysis;  // with analyse: write the game back with an engine's evaluations
};

struct CommandLine {
    std::optional<PgnToolOptions> options;
    std::string error;  // set when the arguments make no sense
};

// Reads the arguments that follow the program name.
CommandLine parseCommandLine(const std::vector<std::string_view>& arguments);

std::string_view usageText();

}  // namespace tovarune
