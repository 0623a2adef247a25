#pragma once

#include <cstdint>

#include "scene/scene.h"

// Running the replay at a steady tick rate, without a window: the one loop
// the recorder, the benchmark and the tests advance a scene with.

// Runs `ticks` update ticks at the given rate.
void advanceReplay(Scene& scene, float ticksPerSecond, int64_t ticks);

// The replay has nothing left to show: the move script is read to its end,
// cannot be read any further or is missing, and no piece on the board is
// moving or being taken off.
bool replayFinished(const Scene& scene);

// Runs update ticks until the replay has finished or maxTicks have run;
// returns the number of ticks run.
int64_t playToEnd(Scene& scene, float ticksPerSecond, int64_t maxTicks);
