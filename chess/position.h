#pragma once

#include "chess/chess_types.h"

#include <array>
#include <map>
#include <optional>
#include <string>

namespace tovarune::chess {

struct CastlingRights {
    bool whiteKingSide = false;
    bool whiteQueenSide = false;
    bool blackKingSide = false;
    bool blackQueenSide = false;
    // The files of the rooks the rights castle with, the same for both sides:
    // h and a in standard chess, wherever the array put them in Chess960.
    int kingSideRookFile = 7;
    int queenSideRookFile = 0;
    friend bool operator==(const CastlingRights&, const CastlingRights&) = default;
};

struct Position {
    std::array<Piece, 64> board{};
    Color sideToMove = Color::White;
    CastlingRights castling;
    // The square a pawn skipped with its double step on the last move.
    std::optional<Square> enPassant;
    int halfmoveClock = 0;
    int fullmoveNumber = 1;
};

Position initialPosition();

// Square name ("e4") -> piece for every occupied square, the form in which
// other models of the board (the viewer's replay) are compared with this one.
using Placement = std::map<std::string, Piece>;
Placement placementOf(const Position& position);

}  // namespace tovarune::chess
