#pragma once

#include <string>
#include <utility>
#include <vector>

#include "scene/scene.h"

// A snapshot of the scene, taken as the board's set-up left it, so that a
// replay can start over at any time: a player seeks by starting over and
// running the ticks up to the wanted one, which shows exactly what
// continuous play shows there.
struct ReplaySnapshot {
    std::vector<std::pair<Piece*, Piece>> pieces;  // each piece and its set-up state
    OrbitCamera camera;
};

// Takes the scene's state before its first update tick.
ReplaySnapshot takeReplaySnapshot(const Scene& scene);

// Puts every piece back as it was taken (square, position, scale, flags and
// the model a promotion changed), turns the camera back (its matrices too),
// forgets the move in progress and reopens the script from its first byte.
// False when the script's stream cannot be made; the scene then has no script.
bool restoreReplaySnapshot(Scene& scene, const ReplaySnapshot& snapshot, const std::string& scriptText);
