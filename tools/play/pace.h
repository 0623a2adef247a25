#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// The player's paces: replay seconds per real second.
inline constexpr std::array<double, 7> PACES = {0.25, 0.5, 1, 2, 4, 8, 16};
inline constexpr std::size_t NORMAL_PACE = 2;

// The real time the player's clock has not yet turned into whole ticks.
struct TickPacer {
    double owedTicks = 0;
};

// The whole ticks due for `seconds` of real time at a pace, at `ticksPerSecond`
// replay ticks per replay second; the fraction left over is kept for the next
// call, so no time is lost however the idle calls fall.
int64_t ticksDue(TickPacer& pacer, double seconds, double pace, double ticksPerSecond);

std::size_t fasterPace(std::size_t pace);
std::size_t slowerPace(std::size_t pace);
