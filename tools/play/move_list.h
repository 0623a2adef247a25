#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "replay/game_timeline.h"

// The moves L lists along the window's right edge: a run of at most
// `maxRows` moves around the one in play, which is marked.
struct MoveListView {
    std::vector<std::string> rows;  // "1. e4", "1... e5"
    std::optional<std::size_t> current;  // the row of the move in play; none before the first
};

MoveListView moveListAt(const GameTimeline& timeline, int64_t tick, std::size_t maxRows);
