#pragma once

#include <string>
#include <vector>

#include "tools/cli/option_table.h"

// What the tools are asked about an engine's analysis of the game:
// --analyse (or --analyse=optional), --engine PATH, --analyse-time MS and
// --depth N, read and checked the same way by every tool.
struct AnalysisOptions {
    bool analyse = false;
    bool optional = false;  // a failed analysis only warns; the game is shown without it
    std::string engine = "stockfish";
    int analyseTimeMs = 200;  // per position, unless depth is set
    int depth = 0;
    bool engineOptionGiven = false;  // --engine, --analyse-time or --depth
    bool timeGiven = false;
};

// --analyse[=optional], --engine PATH, --analyse-time MS, --depth N
std::vector<OptionRow> analysisRows();

// Takes the option when it is one of the analysis rows; false when it is not.
bool applyAnalysisOption(const GivenOption& given, AnalysisOptions& options);

// Why the analysis options do not go together; empty when they do.
std::string analysisConflict(const AnalysisOptions& options);
