#include <gtest/gtest.h>

#include "scene/matrices.h"
#include "scene/object_placement.h"

// Models are stored z up: placed, a model's z axis points up the world's y,
// its size is scaled and its origin lands on the piece's position.
TEST(ObjectPlacement, StandsAModelUpOnItsPosition)
{
    Piece piece(nullptr);
    piece.position = {2.5f, 0.25f, -1.5f};
    piece.scale = 1.2f;
    const ObjectPlacement placement = objectPlacement(piece);
    EXPECT_EQ(placement.angleDegrees, -90.0f);
    EXPECT_EQ(placement.scale, 1.2f);
    const Matrix4 m = placementMatrix(placement);
    const Vector3 origin = transformPoint(m, {0, 0, 0});
    EXPECT_FLOAT_EQ(origin.x, 2.5f);
    EXPECT_FLOAT_EQ(origin.y, 0.25f);
    EXPECT_FLOAT_EQ(origin.z, -1.5f);
    const Vector3 top = transformPoint(m, {0, 0, 1});
    EXPECT_NEAR(top.x, 2.5f, 1e-5f);
    EXPECT_NEAR(top.y, 0.25f + 1.2f, 1e-5f);
    EXPECT_NEAR(top.z, -1.5f, 1e-5f);
    const Vector3 side = transformPoint(m, {1, 0, 0});
    EXPECT_NEAR(side.x, 2.5f + 1.2f, 1e-5f);
    EXPECT_NEAR(side.y, 0.25f, 1e-5f);
}
