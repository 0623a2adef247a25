#pragma once

#include <cstdint>
#include <string>

#include "tools/presentation/presentation_clock.h"

// The player's pace: a PGN game move by move, each in a set time and then at
// rest (a move script, or --speed, at the pieces' own pace, replay seconds
// per real second). Up and Down double and halve it, the move time and the
// rest together, while it stays within what the command line allows.
struct PlayerPace {
    bool byMove = true;
    MovePace move;     // at step 0, when byMove
    double speed = 1;  // at step 0, otherwise
    int step = 0;      // the pace is 2^step times the one asked for
};

// How many times faster than the pace asked for the clock runs.
double paceFactor(const PlayerPace& pace);

// The seconds a move takes now (byMove), or the speed now.
double paceValue(const PlayerPace& pace);

// A step faster or slower; unchanged at the edge of the range.
PlayerPace fasterPace(PlayerPace pace);
PlayerPace slowerPace(PlayerPace pace);

// "0.5 s a move", "speed 2x".
std::string paceText(const PlayerPace& pace);

// The real time the player's clock has not yet turned into whole frames.
struct TickPacer {
    double owedTicks = 0;
};

// The whole clock frames due for `seconds` of real time at a pace factor, at
// `framesPerSecond` frames a second at factor 1; the fraction left over is
// kept for the next call, so no time is lost however the idle calls fall.
int64_t ticksDue(TickPacer& pacer, double seconds, double factor, double framesPerSecond);
