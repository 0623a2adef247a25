#pragma once

#include "chess/position.h"

#include <string>
#include <string_view>
#include <vector>

namespace tovarune::chess {

enum class SanStatus { Resolved, Unreadable, Illegal, Ambiguous };

struct SanResolution {
    SanStatus status = SanStatus::Unreadable;
    Move move;           // set when Resolved
    std::string reason;  // why it did not resolve, for messages
};

// Finds the one legal move that standard algebraic notation such as "Nbd7",
// "exd6", "e8=Q+" or "O-O-O" names in `position`. Capture marks, check and
// mate marks and annotation marks are accepted but not required to agree
// with the position: only which piece goes where decides the move.
SanResolution resolveSan(const Position& position, std::string_view san);
// The same for a caller that has listed the position's legal moves already.
SanResolution resolveSan(const Position& position, std::string_view san, const std::vector<Move>& legal);

}  // namespace tovarune::chess
