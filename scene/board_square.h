#pragma once

#include <optional>
#include <string>
#include <string_view>

struct Piece;

// A square as the replay and the tools name it, counted from 0: file 0 is
// 'a', rank 0 is rank 1. A piece a script sent away may name a square off
// the board.
struct BoardSquare {
    int file = 0;
    int rank = 0;
    friend bool operator==(const BoardSquare&, const BoardSquare&) = default;
};

// "e4" -> file 4, rank 3; nothing for anything that is not a square's name.
std::optional<BoardSquare> squareNamed(std::string_view name);

// "e4" for file 4, rank 3, as a move script writes it.
std::string squareText(BoardSquare square);

bool onBoard(BoardSquare square);

// The square a piece's rank and file name, on the board or not.
BoardSquare pieceSquare(const Piece& piece);

// The square a piece stands on or is moving to; nothing for the board, the
// sky box or a piece a script sent off the board.
std::optional<BoardSquare> squareOf(const Piece& piece);
