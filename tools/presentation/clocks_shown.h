#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "tools/presentation/game_record.h"
#include "tools/presentation/game_timeline.h"

// Each player's clock beside the board at a tick. Plain data; drawing is
// elsewhere.
struct ClocksShown {
    std::optional<double> white;  // seconds left; unset: not known yet
    std::optional<double> black;
    friend bool operator==(const ClocksShown&, const ClocksShown&) = default;
};

// Whether the game carries a clock time anywhere: else there is no panel of clocks.
bool hasClocks(const GameRecord& record);

// Each side's clock after its latest move that has arrived by the tick (a
// move without a time keeps the one before).
ClocksShown clocksAtTick(const GameTimeline& timeline, int64_t tick);

// "3:12", "1:02:03"; under ten seconds with a fraction, tenths: "0:09.5".
// Shown as a clock shows it, the part of a second not yet gone left off.
std::string clockText(double seconds);
