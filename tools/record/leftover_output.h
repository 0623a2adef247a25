#pragma once

#include <filesystem>
#include <string>

// A recorder killed outright (SIGKILL, the out-of-memory killer) cannot clean
// up: its hidden temporary ".NAME.PID.N.tmp" and, for a recording split among
// jobs, the folder of parts beside it stay behind. The next recording to
// NAME in that folder removes those whose process is gone.
void removeLeftoverOutput(const std::filesystem::path& folder, const std::string& name);
