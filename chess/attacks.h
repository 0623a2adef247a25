#pragma once

#include "chess/position.h"

namespace tovarune::chess {

// Whether a piece of colour `by` attacks `target`, whoever stands on it.
bool isAttacked(const Position& position, Square target, Color by);

// Whether `side`'s king is attacked; a side without a king is never in check.
bool inCheck(const Position& position, Color side);

}  // namespace tovarune::chess
