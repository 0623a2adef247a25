#pragma once

#include <string>
#include <vector>

#include "tools/cli/option_table.h"

// What the tools are asked about an engine's analysis of the game:
// --analyse (or --analyse=optional), --engine PATH, --analyse-time MS and
// --depth N and --nodes N, read and checked the same way by every tool.
struct AnalysisOptions {
    bool analyse = false;
    bool optional = false;  // a failed analysis only warns; the game is shown without it
    std::string engine = "stockfish";
    int analyseTimeMs = 200;  // per position, when timeGiven
    int depth = 0;
    long long nodes = DEFAULT_NODES;  // per position, unless a time or depth is given
    bool engineOptionGiven = false;  // --engine, --analyse-time, --depth or --nodes
    bool timeGiven = false;
    bool nodesGiven = false;
    int engines = 0;  // engines run at once; 0 for one a core

    // A 40-move game takes about as long, an engine on each of 2 cores, as
    // it did at 200 ms a position on 2 threads.
    static constexpr long long DEFAULT_NODES = 60000;
};

// --analyse[=optional], --engine PATH, --analyse-time MS, --depth N, --nodes N, --engines N
std::vector<OptionRow> analysisRows();

// Takes the option when it is one of the analysis rows; false when it is not.
bool applyAnalysisOption(const GivenOption& given, AnalysisOptions& options);

// Why the analysis options do not go together; empty when they do.
std::string analysisConflict(const AnalysisOptions& options);
