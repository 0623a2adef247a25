#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tools/cli/analysis_options.h"
#include "tools/game/game_input.h"
#include "tools/engine/game_analysis.h"

// An engine's analysis of the recorded game. A recording in parts runs the
// engine once, in the recorder that starts the parts, and hands each part
// what it found in a file: the parts never start an engine, nor rely on the
// answers' cache, which may not be writable.

struct RecordingAnalysis {
    std::optional<tovarune::engine::GameAnalysis> analysis;  // none when not asked for or failed
    std::string error;   // why the recording cannot go on
    int status = 0;      // the exit status that goes with the error
    int stopSignal = 0;  // the stop signal that ended it, or 0
};

// Adds the analysis the options ask for to the game's record: run by the
// engine, or in a part, read from the file the recorder handed it. Warnings
// go to standard error.
RecordingAnalysis analyseRecordedGame(GameInput& game, const AnalysisOptions& options, bool part);

// Writes the analysis for the parts (nothing when there is none, which the
// parts then go without) into a file of its own, made new (never through a
// link planted there) and readable by this user only, in a private folder
// made beside `temporary`, the output's temporary; gives the entry of the
// parts' environment that names it, and the folder to remove afterwards; an
// error message instead when it cannot be written.
struct PartsAnalysis {
    std::string environment;
    std::string error;
    std::filesystem::path folder;  // empty when none was made
};
PartsAnalysis handAnalysisToParts(const std::optional<tovarune::engine::GameAnalysis>& analysis,
                                  const std::filesystem::path& temporary);
