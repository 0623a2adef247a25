#include "scene/scene.h"

float squareCoordinate(long long i)
{
    // Computed in double with the single-precision half-square, as the
    // board's square centres have always been placed.
    return static_cast<float>(static_cast<double>(i) * 19.8 * 0.125 - 9.9 + static_cast<double>(1.2375f));
}
