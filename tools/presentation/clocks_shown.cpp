/*
 * Derives each side's clock from the moves that have arrived by a tick, and formats seconds the
 * way a clock face shows them.
 */
#include "tools/presentation/clocks_shown.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// 999:59:59; anything longer is a typing slip, shown at the most a clock holds.
constexpr double LONGEST_CLOCK = 999 * 3600.0 + 59 * 60 + 59;

}  // namespace

bool hasClocks(const GameRecord& record)
{
    return std::any_of(record.moves.begin(), record.moves.end(), [](const GameMove& m) { return m.clockSeconds; });
}

ClocksShown clocksAtTick(const GameTimeline& timeline, int64_t tick)
{
    ClocksShown shown;
    for (const TimelineMove& played : timeline.moves) {
        // Moves are walked in start order and the walk stops at the first move that has not
        // started, so the latest arrived time for each side overwrites the earlier ones.
        if (played.startTick > tick)
            break;
        // A move still under way, or one arriving past a cut-short timeline (INT64_MAX), keeps the
        // side's earlier time.
        if (tick < arrivalTick(timeline, played) || !played.move.clockSeconds)
            continue;
        (played.move.white ? shown.white : shown.black) = played.move.clockSeconds;
    }
    return shown;
}

std::string clockText(double seconds)
{
    // NaN shows as 0:00, and negative values show as zero.
    const double clamped = std::isnan(seconds) ? 0 : std::clamp(seconds, 0.0, LONGEST_CLOCK);
    char text[32];
    const double whole = std::floor(clamped);
    // Example: 9.3 gives whole 9 and tenths (0.3×10 is about 2.9999) plus 1e-6, which is 3, so
    // "0:09.3". The min keeps the tenths at 9 or below.
    if (clamped < 10 && clamped != whole) {
        std::snprintf(text, sizeof text, "0:0%d.%d", static_cast<int>(whole),
                      std::min(9, static_cast<int>((clamped - whole) * 10 + 1e-6)));
        return text;
    }
    const auto total = static_cast<long>(whole);
    // Example: 3723 gives 1, 2 and 3, written "1:02:03". 192 gives "3:12".
    const long hours = total / 3600, minutes = total / 60 % 60, secs = total % 60;
    if (hours > 0)
        std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", hours, minutes, secs);
    else
        std::snprintf(text, sizeof text, "%ld:%02ld", minutes, secs);
    return text;
}
