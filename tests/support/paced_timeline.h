#pragma once

#include <string>

#include "tools/presentation/game_timeline.h"

// The first game of a PGN text laid out at the paced tick rate, its record
// (comments, marks, clocks) with it, as the recorder and player pace games.
GameTimeline pacedTimelineOf(const std::string& pgn);
