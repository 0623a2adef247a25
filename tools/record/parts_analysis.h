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
