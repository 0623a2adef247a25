#pragma once

#include <cmath>
#include <cstdint>
#include <string>

// Limits that keep every tool's replay finite: a replay that has not ended
// after a day will never be watched to its end, and no tool runs the replay
// at more than 1000 update ticks a second.
inline constexpr double MAX_REPLAY_SECONDS = 24 * 60 * 60;
inline constexpr double MAX_TICKS_PER_SECOND = 1000;

// A day of ticks at `ticksPerSecond`.
inline int64_t maxReplayTicks(double ticksPerSecond)
{
    return static_cast<int64_t>(std::ceil(ticksPerSecond * MAX_REPLAY_SECONDS));
}

// "24": the day, in hours, for messages.
inline std::string limitHours()
{
    return std::to_string(static_cast<int>(MAX_REPLAY_SECONDS / 3600));
}
