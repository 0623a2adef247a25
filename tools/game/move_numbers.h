#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "tools/presentation/game_timeline.h"

// Moves asked for by their number ("17" for 17. Rd8#), and what to say when
// the game has no such move.

// The indices of the first and last half-moves numbered n.
std::optional<std::pair<std::size_t, std::size_t>> movesNumbered(const GameTimeline& timeline, int64_t n);

// "--from-move 30: the game has 17 moves" (`what` then the number), "the
// game has moves 50 to 52" for a game from a set-up position, or where the
// replay limit cut a longer game.
std::string missingMove(const std::string& what, int64_t number, const GameTimeline& timeline);
