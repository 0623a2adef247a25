#pragma once

#include "chess/position.h"

#include <optional>

namespace tovarune::chess {

// The squares a castling move involves. In Chess960 king and rook start
// anywhere on their first rank; they always end as in standard chess: king
// on the g- or c-file, rook on the f- or d-file.
struct CastlingSquares {
    Square kingFrom = 0;
    Square kingTo = 0;
    Square rookFrom = 0;
    Square rookTo = 0;
};

// `move` castles (its kind says which side) in `position`.
CastlingSquares castlingSquares(const Position& position, const Move& move);

bool isCastling(const Move& move);

// The file of `color`'s king when it stands on its first rank, where it may castle.
std::optional<int> kingFileOnHomeRank(const Position& position, Color color);

}  // namespace tovarune::chess
