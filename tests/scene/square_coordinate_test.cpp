/*
 * Pins squareCoordinate to exact float bit patterns for the eight board indices, checks that
 * indices off the board follow the same linear rule, and checks that a default Scene starts with
 * identity matrices and nothing loaded and a default Piece in play at the origin.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

#include "scene/board_geometry.h"
#include "scene/scene.h"

TEST(SquareCoordinate, MatchesTheBoardsBitPatterns)
{
    const uint32_t expected[8] = {0xC10A999A, 0xC0C60000, 0xC06D999A, 0xBF9E6667,
                                  0x3F9E6666, 0x406D9999, 0x40C60000, 0x410A999A};
    // bit_cast compares raw bits, so any change in rounding fails here even when the value is
    // near.
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(std::bit_cast<uint32_t>(squareCoordinate(i)), expected[i]) << "index " << i;
}

TEST(SquareCoordinate, OffBoardIndicesFollowTheSameRule)
{
    EXPECT_NEAR(squareCoordinate(-1), -11.1375f, 1e-5f);
    EXPECT_NEAR(squareCoordinate(8), 11.1375f, 1e-5f);
    // Ranks as large as a script can name stay ordinary arithmetic.
    EXPECT_LT(squareCoordinate(-2147483649LL), -5e9f);
    EXPECT_GT(squareCoordinate(2147483646LL), 5e9f);
}

TEST(SceneRecord, StartsWithIdentityMatricesAndNothingLoaded)
{
    const Scene scene;
    EXPECT_EQ(scene.cameraView, IDENTITY_MATRIX);
    EXPECT_EQ(scene.cameraProjection, IDENTITY_MATRIX);
    EXPECT_EQ(scene.lightView, IDENTITY_MATRIX);
    EXPECT_EQ(scene.lightProjection, IDENTITY_MATRIX);
    EXPECT_FALSE(scene.fullScreen);
    EXPECT_EQ(scene.moveScript, nullptr);
    EXPECT_EQ(scene.mover, nullptr);
    EXPECT_EQ(scene.capturedPiece, nullptr);
    EXPECT_EQ(scene.framesPerSecond, 0.0f);

    const Piece piece(nullptr);
    EXPECT_TRUE(piece.inPlay);
    EXPECT_FALSE(piece.moving);
    EXPECT_FALSE(piece.vanishing);
    EXPECT_EQ(piece.scale, 1.0f);
    EXPECT_EQ(piece.position.x, 0.0f);
    EXPECT_EQ(piece.position.y, 0.0f);
    EXPECT_EQ(piece.position.z, 0.0f);
}
