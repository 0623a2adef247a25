#pragma once

#include <string>

#include "tools/play/player_window.h"

// Writes the player's state after each drawn frame to `path`, for tests that
// drive the real window: what the status says, where every piece stands and
// a hash of the frame's pixels, one line, replaced whole.
void writeStateReport(const Player& player, const std::string& path);
