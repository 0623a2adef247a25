#pragma once

#include <string>
#include <vector>

#include "tools/engine/game_analysis.h"
#include "tools/record/job_plan.h"

// The frames recorded by `jobs` processes at once: PNG frames straight into
// one folder, or MP4 parts joined without encoding them again. `arguments`
// are the recorder's own, without the program. With --analyse the parts are
// handed the game's `analysis` rather than running an engine each, and they
// are handed the game's `opening` line rather than reading the opening table
// each. The exit status.
int recordInParts(const std::vector<std::string>& arguments, const RecordJob& job, int jobs,
                  const std::string& ffmpeg, const std::optional<tovarune::engine::GameAnalysis>& analysis,
                  const std::string& opening);
