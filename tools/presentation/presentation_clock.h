#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "tools/presentation/game_timeline.h"

// Which replay tick each frame of a presentation shows. The update still
// runs one fixed tick at a time; a presentation only chooses which of those
// states are drawn, so every frame is the exact scene at some tick and the
// ticks never go back.
//
// A clock is a run of spans. Frame k of a span shows
// fromTick + floor(k * (toTick - fromTick) / frames): a still when the two
// ticks are equal, steady motion otherwise, the span's last frame just short
// of toTick, which the next span starts from.
struct ClockSpan {
    int64_t frames = 0;
    int64_t fromTick = 0;
    int64_t toTick = 0;
    bool title = false;  // its frames carry the title card
};

struct PresentationClock {
    std::vector<ClockSpan> spans;
};

struct ClockFrame {
    int64_t tick = 0;
    bool title = false;
    friend bool operator==(const ClockFrame&, const ClockFrame&) = default;
};

// How a chess board shows a game: each move played in the same time
// whatever its length, then the position it reached held still.
struct MovePace {
    double moveSeconds = 0.5;   // of motion per move
    double pauseSeconds = 0.5;  // of rest after it
    bool readingRest = false;   // a commented move rests longer, for its comment to be read
};

inline constexpr double MIN_MOVE_SECONDS = 0.1;
inline constexpr double MAX_MOVE_SECONDS = 10;
inline constexpr double MAX_PAUSE_SECONDS = 10;

// Update ticks per replay second while moves are paced: fine enough that a
// long move still changes between frames and cheap to run undrawn.
inline constexpr double PACED_TICK_RATE = 60;

int64_t clockFrames(const PresentationClock& clock);

// The tick and card of a frame; a frame past the end shows the last one.
ClockFrame clockFrame(const PresentationClock& clock, int64_t frame);

// The first frame showing `tick` or a later one; the frame count when none does.
int64_t firstFrameAt(const PresentationClock& clock, int64_t tick);

// Frames that all show one tick (a rest, a title card, the final position).
void addStill(PresentationClock& clock, int64_t frames, int64_t tick, bool title = false);

// One frame for each tick from `fromTick` up to `toTick`: the replay at the
// pace of its pieces.
void addRun(PresentationClock& clock, int64_t fromTick, int64_t toTick);

// The timeline's moves first to last (inclusive), each played in
// pace.moveSeconds and then at rest for pace.pauseSeconds, at
// `framesPerSecond`, a commented move's rest lengthened by its comment's
// readingSeconds when pace.readingRest. A move's motion runs from its first entry being read
// until its last piece has arrived and its capture has ended, so castling's
// two entries and the taken piece's leaving fall inside its time; en
// passant's runs from its capture, the taken pawn's step back unseen.
void addPacedMoves(PresentationClock& clock, const GameTimeline& timeline, std::size_t first, std::size_t last,
                   const MovePace& pace, double framesPerSecond);
