#include "scene/board_geometry.h"

float squareCoordinate(long long i)
{
    // Computed in double with the single-precision half-square, as the
    // board's square centres have always been placed.
    return static_cast<float>(static_cast<double>(i) * FIELD_SIZE * 0.125 - FIELD_HALF +
                              static_cast<double>(SQUARE_HALF));
}
