#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tools/engine/game_analysis.h"
#include "tools/game/game_input.h"

// An engine's analysis of the recorded game. A recording in parts runs the
// engine once, in the recorder that starts the parts, and hands each part
// what it found in a file: the parts never start an engine, nor rely on the
// answers' cache, which may not be writable.

struct HandedAnalysis {
    std::optional<tovarune::engine::GameAnalysis> analysis;  // none when the recorder went without one
    std::string error;  // why the part cannot go on
};

// In a part, adds the analysis the recorder handed over to the game's record.
HandedAnalysis readHandedAnalysis(GameInput& game);

// Writes the analysis for the parts to `file` (nothing when there is none,
// which the parts then go without) and gives the entry of the parts'
// environment that names it; an error message instead when it cannot be
// written.
struct PartsAnalysis {
    std::string environment;
    std::string error;
};
PartsAnalysis handAnalysisToParts(const std::optional<tovarune::engine::GameAnalysis>& analysis,
                                  const std::filesystem::path& file);
