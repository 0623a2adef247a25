/*
 * Converts between square names such as "e4", zero-based file and rank pairs, and a piece's stored
 * rank and column letter. squareOf passes pieceSquare through onBoard, so a column outside a to h
 * or a rank outside 1 to 8 gives nothing.
 */
#include "scene/board_square.h"

#include "scene/scene.h"

std::optional<BoardSquare> squareNamed(std::string_view name)
{
    if (name.size() != 2 || name[0] < 'a' || name[0] > 'h' || name[1] < '1' || name[1] > '8')
        return std::nullopt;
    return BoardSquare{name[0] - 'a', name[1] - '1'};
}

std::string squareText(BoardSquare square)
{
    return static_cast<char>('a' + square.file) + std::to_string(square.rank + 1);
}

bool onBoard(BoardSquare square)
{
    return square.file >= 0 && square.file < 8 && square.rank >= 0 && square.rank < 8;
}

BoardSquare pieceSquare(const Piece& piece)
{
    // Example: column 'e', row 4 gives file 4, rank 3.
    return {piece.column - 'a', piece.row - 1};
}

std::optional<BoardSquare> squareOf(const Piece& piece)
{
    const BoardSquare square = pieceSquare(piece);
    if (!onBoard(square))
        return std::nullopt;
    return square;
}
