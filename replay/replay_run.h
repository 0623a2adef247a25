#pragma once

#include <cstdint>

#include "scene/scene.h"

// Running the replay at a steady tick rate, without a window: the one loop
// the recorder, the benchmark and the tests advance a scene with.

// Asked before each tick of a long run; true ends the run early. A tool that
// catches stop signals passes one, so a long replay run without drawing
// still stops promptly; without one the run goes to its end.
using StopCheck = bool (*)();

// Runs `ticks` update ticks at the given rate, fewer when `stop` says so.
void advanceReplay(Scene& scene, float ticksPerSecond, int64_t ticks, StopCheck stop = nullptr);

// The replay has nothing left to show: the move script is read to its end,
// cannot be read any further or is missing, and no piece on the board is
// moving or being taken off.
bool replayFinished(const Scene& scene);

// Runs update ticks until the replay has finished, maxTicks have run or
// `stop` says so; returns the number of ticks run.
int64_t playToEnd(Scene& scene, float ticksPerSecond, int64_t maxTicks, StopCheck stop = nullptr);
