#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/cli/analysis_options.h"
#include "tools/cli/option_table.h"

namespace tovarune {

struct PgnToolOptions {
    int game = 1;              // counted from 1
    bool list = false;
    bool help = false;
    bool version = false;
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

// The converter's options, for its parser, its help and its tests.
const OptionTable& pgnOptionTable();

// Reads the arguments that follow the program name.
CommandLine parseCommandLine(const std::vector<std::string_view>& arguments);

std::string usageText();

}  // namespace tovarune
