#pragma once

#include <cstdint>
#include <optional>

// Plays a move script on a board of stand-in models, without GL, exactly as
// the recorder's scene will play it. Returns the number of update ticks
// after which the replay has finished, or nothing when it has not finished
// within maxTicks.
std::optional<int64_t> replayLengthInTicks(const char* scriptPath, float ticksPerSecond, int64_t maxTicks);
