#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "tools/presentation/game_timeline.h"
#include "tools/presentation/presentation_clock.h"

// The player's presentation: which replay tick each frame of its clock shows
// (the update itself runs one fixed tick at a time), and where on that clock
// each move starts and the position after it is first shown.
struct PlayerClock {
    PresentationClock clock;
    double framesPerSecond = 60;        // clock frames a real second at the pace asked for
    std::vector<int64_t> moveStarts;    // the frame move k starts moving on
    std::vector<int64_t> settledAfter;  // the first frame at rest after move k
    int64_t lastFrame = 0;              // the final position
};

// Clock frames a second of a game shown move by move: fine enough that every
// tick of a move shows at the slowest pace the keys reach.
inline constexpr double MOVE_CLOCK_FRAMES_PER_SECOND = 960;

// The start at rest for a pause, then each move in the move time and at rest
// after it, the final position last.
PlayerClock movePacedClock(const GameTimeline& timeline, const MovePace& pace);

// Every tick in turn, `speed` replay seconds a real second.
PlayerClock replayPacedClock(const GameTimeline& timeline, double speed);

// The tick a clock frame shows.
int64_t tickAtFrame(const PlayerClock& clock, int64_t frame);

// The move in play or last played at a frame: the last one started by then;
// nothing before the first.
std::optional<std::size_t> moveAtFrame(const PlayerClock& clock, int64_t frame);

// The last move whose position has been reached at a frame; nothing before
// the first has.
std::optional<std::size_t> positionAtFrame(const PlayerClock& clock, int64_t frame);

// The frame at rest after a move; the start (frame 0) for none.
int64_t positionFrame(const PlayerClock& clock, std::optional<std::size_t> afterMove);
