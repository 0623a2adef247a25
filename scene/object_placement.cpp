/*
 * Turns a piece into its placement record and that record into one matrix, translate times rotate
 * times scale, so each vertex is scaled first.
 */
#include "scene/object_placement.h"

#include "scene/matrices.h"

ObjectPlacement objectPlacement(const Piece& piece)
{
    // The axis need not be unit length: rotation normalises 0.1 along x to the x axis.
    return {piece.position, -90, {0.1f, 0, 0}, piece.scale};
}

Matrix4 placementMatrix(const ObjectPlacement& placement)
{
    const Vector3& p = placement.position;
    const Vector3& a = placement.axis;
    const float s = placement.scale;
    return multiply(multiply(translation(p.x, p.y, p.z), rotation(placement.angleDegrees, a.x, a.y, a.z)),
                    {s, 0, 0, 0, 0, s, 0, 0, 0, 0, s, 0, 0, 0, 0, 1});
}
