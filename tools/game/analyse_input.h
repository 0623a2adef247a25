#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tools/cli/analysis_options.h"
#include "tools/game/game_input.h"
#include "tools/engine/game_analysis.h"

// An engine's analysis of the game a tool shows, run once the game is read.
struct InputAnalysis {
    std::optional<tovarune::engine::GameAnalysis> analysis;  // none when it failed or was not asked for
    std::string error;        // why the tool cannot go on
    int status = 0;           // the exit status that goes with the error: 1, 2, or 128 + a stop signal
    int stopSignal = 0;       // the stop signal that ended it, or 0
    std::vector<std::string> warnings;  // one line each
};

// Finds the engine the options name and evaluates with it every position of
// the moves played from `start`: the game's own evaluations stand, answers
// are cached where the converter and the tools share them, and a progress
// bar shows on standard error when it is a terminal. A missing engine is an
// outcome without an analysis, its error saying why.
tovarune::engine::AnalysisOutcome analyseMoves(const tovarune::chess::Position& start,
                                               const std::vector<tovarune::chess::ConvertedMove>& moves,
                                               const AnalysisOptions& options);

// Evaluates every position of the input's game with the engine the options
// name (the game's own evaluations kept, answers cached as the converter
// caches them, a progress bar on standard error when it is a terminal) and
// adds what it found to the game's record. A move script has no chess moves
// to evaluate and is refused. With --analyse=optional a failure is only a
// warning, and the game is shown without an analysis.
InputAnalysis analyseInput(GameInput& input, const AnalysisOptions& options);
