/*
 * Builds a square's outline on the board's top surface from its centre: the rank gives x, the file
 * gives z, and the corners lie SQUARE_HALF away and go round the square in turn.
 */
#include "tools/overlay/square_marks.h"

#include "scene/board_geometry.h"

std::array<Vector3, 4> squareCorners(BoardSquare square)
{
    const float x = squareCoordinate(square.rank);
    const float z = squareCoordinate(square.file);
    return {{{x - SQUARE_HALF, 0, z - SQUARE_HALF},
             {x + SQUARE_HALF, 0, z - SQUARE_HALF},
             {x + SQUARE_HALF, 0, z + SQUARE_HALF},
             {x - SQUARE_HALF, 0, z + SQUARE_HALF}}};
}
