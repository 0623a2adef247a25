#pragma once

#include "scene/scene.h"

// The replay has nothing left to show: the move script is read to its end,
// cannot be read any further or is missing, and no piece on the board is
// moving or being taken off.
bool replayFinished(const Scene& scene);
