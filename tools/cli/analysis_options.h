#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "tools/cli/argument_reader.h"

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

// Takes the argument when it is one of the analysis options: nothing when it
// is not; else an empty text, or why its value makes no sense.
std::optional<std::string> readAnalysisOption(ArgumentReader& reader, const Argument& argument,
                                              AnalysisOptions& options);

// Why the analysis options do not go together; empty when they do.
std::string analysisConflict(const AnalysisOptions& options);

// The options' lines of the recorder's and the player's usage texts.
std::string_view analysisUsageText();
