#pragma once

#include <cstdint>
#include <vector>

#include "tools/presentation/game_record.h"
#include "tools/presentation/game_timeline.h"

// The coloured arrows and squares an annotated game draws on the board at a
// tick. Plain data; drawing is elsewhere.
struct BoardAnnotations {
    std::vector<SquareMark> squares;
    std::vector<ArrowMark> arrows;  // in drawing order, an engine's better move last
    friend bool operator==(const BoardAnnotations&, const BoardAnnotations&) = default;
};

// The move in play's arrows and squares from the tick its first entry is
// read until the next move starts; its better move's arrow only while it
// rests, from the tick it has arrived. Marks naming a square off the board
// are left out.
BoardAnnotations annotationsAtTick(const GameTimeline& timeline, int64_t tick);
