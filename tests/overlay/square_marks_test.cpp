#include <gtest/gtest.h>

#include <cmath>

#include "scene/board_geometry.h"
#include "tools/overlay/square_marks.h"

TEST(SquareHighlights, CornersOutlineTheSquareOnTheBoardSurface)
{
    // Ranks along x, files along z, squares 19.8 / 8 wide around the centres
    // the pieces stand on.
    for (BoardSquare square : {BoardSquare{0, 0}, BoardSquare{4, 3}, BoardSquare{7, 7}, BoardSquare{2, 6}}) {
        const auto corners = squareCorners(square);
        float minX = 1e9f, maxX = -1e9f, minZ = 1e9f, maxZ = -1e9f;
        for (const Vector3& corner : corners) {
            EXPECT_EQ(corner.y, 0.0f);
            minX = std::min(minX, corner.x);
            maxX = std::max(maxX, corner.x);
            minZ = std::min(minZ, corner.z);
            maxZ = std::max(maxZ, corner.z);
        }
        EXPECT_NEAR(maxX - minX, 2.475f, 1e-5f);
        EXPECT_NEAR(maxZ - minZ, 2.475f, 1e-5f);
        EXPECT_NEAR((minX + maxX) / 2, squareCoordinate(square.rank), 1e-5f);
        EXPECT_NEAR((minZ + maxZ) / 2, squareCoordinate(square.file), 1e-5f);
        // An outline: neighbouring corners share one coordinate.
        for (std::size_t i = 0; i < corners.size(); ++i) {
            const Vector3& a = corners[i];
            const Vector3& b = corners[(i + 1) % corners.size()];
            EXPECT_TRUE(a.x == b.x || a.z == b.z);
        }
    }
    // a1 and h8 reach the field's edges.
    EXPECT_NEAR(squareCorners({0, 0})[0].x, -9.9f, 1e-5f);
    EXPECT_NEAR(squareCorners({7, 7})[2].z, 9.9f, 1e-5f);
}
