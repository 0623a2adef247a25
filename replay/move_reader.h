#pragma once

#include "scene/scene.h"

// Opens "gameplan.txt" in the working directory, unless a script was handed
// to the scene already; a missing file leaves the scene without a script and
// the board in its starting position. Opening and reading never wait for
// data (a FIFO, a terminal).
void openMoveScript(Scene& scene);

// One reading step: scans the next entry and sets its piece moving.
void readNextMove(Scene& scene);
