#include "tools/overlay/square_marks.h"

namespace {

// The playing field is 19.8 units wide, in eight squares.
constexpr float SQUARE_HALF = 19.8f / 8 / 2;

}  // namespace

std::optional<BoardSquare> squareNamed(std::string_view name)
{
    if (name.size() != 2 || name[0] < 'a' || name[0] > 'h' || name[1] < '1' || name[1] > '8')
        return std::nullopt;
    return BoardSquare{name[0] - 'a', name[1] - '1'};
}

bool onBoard(BoardSquare square)
{
    return square.file >= 0 && square.file < 8 && square.rank >= 0 && square.rank < 8;
}

std::optional<BoardSquare> squareOf(const Piece& piece)
{
    const BoardSquare square{piece.column - 'a', piece.row - 1};
    if (!onBoard(square))
        return std::nullopt;
    return square;
}

std::array<Vector3, 4> squareCorners(BoardSquare square)
{
    const float x = squareCoordinate(square.rank);
    const float z = squareCoordinate(square.file);
    return {{{x - SQUARE_HALF, 0, z - SQUARE_HALF},
             {x + SQUARE_HALF, 0, z - SQUARE_HALF},
             {x + SQUARE_HALF, 0, z + SQUARE_HALF},
             {x - SQUARE_HALF, 0, z + SQUARE_HALF}}};
}
