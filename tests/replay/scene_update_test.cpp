/*
 * Tests the per-tick update. stepPiece moves a piece toward its target at one unit per second and
 * snaps it home once within 0.1. It also shrinks a vanishing piece until the piece leaves play.
 * The tests cover the vector helpers and updateScene, which turns the camera, records the rate,
 * reads moves and starts a capture when the mover comes within four units. They also check that
 * whole replays end the same at slow, fast and infinite rates.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "replay/move_reader.h"
#include "replay/headless_replay.h"
#include "replay/replay_run.h"
#include "tests/support/scene_pieces.h"
#include "replay/scene_update.h"
#include "scene/board_geometry.h"

TEST(StepPiece, AtSixtyTicksASquareTakes143StepsAndASnap)
{
    Piece piece(nullptr);
    piece.position = {squareCoordinate(1), 0, 0};
    piece.target = {squareCoordinate(2), 0, 0};
    piece.moving = true;
    // Each step covers 1/60 unit, taking a square as 2.475 units. After 142 steps, 0.108 remains,
    // which is still over 0.1. After 143 steps, 0.092 remains, so the next step snaps.
    for (int tick = 1; tick <= 143; ++tick) {
        ASSERT_EQ(stepPiece(piece, 60), 1) << tick;
        ASSERT_TRUE(piece.moving) << tick;
    }
    EXPECT_GE(piece.target.x - piece.position.x, 0.0f);
    EXPECT_LT(piece.target.x - piece.position.x, 0.1f);
    EXPECT_EQ(stepPiece(piece, 60), 1);  // the arrival still counts as movement
    EXPECT_FALSE(piece.moving);
    EXPECT_EQ(piece.position.x, piece.target.x);
    // A piece that has stopped reports no movement.
    EXPECT_EQ(stepPiece(piece, 60), 0);
}

TEST(StepPiece, AtLowTickRatesAMoverArrivesInsteadOfHopping)
{
    for (float fps : {1.0f, 3.0f, 5.0f, 0.25f}) {
        Piece piece(nullptr);
        piece.position = {squareCoordinate(1), 0, 0};
        piece.target = {squareCoordinate(2), 0, 0};
        piece.moving = true;
        int ticks = 0;
        while (piece.moving && ticks < 100) {
            stepPiece(piece, fps);
            ++ticks;
        }
        EXPECT_FALSE(piece.moving) << fps;
        EXPECT_EQ(piece.position.x, piece.target.x) << fps;
        // At 0.25 ticks per second a step would be 4 units, longer than the square. The bound
        // ceil(0.61875) + 1 = 2 ticks shows the piece lands instead of hopping past.
        EXPECT_LE(ticks, static_cast<int>(std::ceil(2.475f * fps)) + 1) << fps;
    }
}

TEST(StepPiece, AVanishingPieceShrinksAndLeavesPlayBelowZero)
{
    Piece piece(nullptr);
    piece.scale = 1.0f;
    piece.vanishing = true;
    EXPECT_EQ(stepPiece(piece, 2), 0);  // 1.0 - 0.25 * 2
    EXPECT_EQ(stepPiece(piece, 2), 0);
    EXPECT_EQ(piece.scale, 0.5f);
    // At one tick per second a step removes 0.5, taking 0.5 to exactly zero.
    EXPECT_EQ(stepPiece(piece, 1), 0);
    EXPECT_EQ(piece.scale, 0.0f);  // exactly zero: still in play for one more tick
    EXPECT_TRUE(piece.inPlay);
    EXPECT_TRUE(piece.vanishing);
    // The next step goes below zero, which takes the piece out of play and clears vanishing.
    stepPiece(piece, 1);
    EXPECT_FALSE(piece.inPlay);
    EXPECT_FALSE(piece.vanishing);
}

TEST(VectorLength, RoundsEachSquareAndTheSumOnce)
{
    // 9 + 16 + 144 = 169, and its root is exactly 13.
    EXPECT_EQ(vectorLength(3, 4, 12), 13.0f);
    EXPECT_EQ(vectorLength(0, 0, 0), 0.0f);
    const Vector3 unit = normalize({0, -2.5f, 0});
    EXPECT_EQ(unit.y, -1.0f);
}

TEST(UpdateScene, TurnsTheCameraAndRecordsTheRate)
{
    HeadlessReplay f("");
    f.scene.windowWidth = 1024;
    f.scene.windowHeight = 768;
    // 0.5 degrees in one twentieth of a second means ten per second.
    updateScene(f.scene, 20);
    EXPECT_FLOAT_EQ(f.scene.camera->yaw, 0.5f);
    EXPECT_EQ(f.scene.framesPerSecond, 20.0f);
    // The view matrix is recomputed, so it is no longer the identity.
    EXPECT_NE(f.scene.cameraView, IDENTITY_MATRIX);
    // 3600 ticks at 100 per second is 36 seconds, or 360 degrees more.
    for (int i = 0; i < 3600; ++i)
        updateScene(f.scene, 100);  // keeps turning after the script ended
    EXPECT_NEAR(f.scene.camera->yaw, 360.5f, 0.05f);  // float sums of 0.1
}

TEST(UpdateScene, AnInfiniteRateMovesNothingButStillArrivesAndCaptures)
{
    const float infinite = std::numeric_limits<float>::infinity();
    HeadlessReplay f("d1 d7");
    readNextMove(f.scene);
    Piece* queen = f.scene.mover;
    ASSERT_NE(queen, nullptr);
    const Vector3 start = queen->position;
    // At an infinite rate, each step is zero, so neither the piece nor the camera moves.
    updateScene(f.scene, infinite);
    EXPECT_EQ(f.scene.camera->yaw, 0.0f);
    EXPECT_EQ(queen->position.x, start.x);
    EXPECT_TRUE(queen->moving);
    EXPECT_TRUE(std::isinf(f.scene.framesPerSecond));

    // Placing the queen 0.05 short puts her inside the 0.1 snap distance, so she arrives even with
    // a zero step.
    queen->position = {queen->target.x - 0.05f, 0, queen->target.z};
    Piece* pawn = f.scene.capturedPiece;
    updateScene(f.scene, infinite);
    EXPECT_FALSE(queen->moving);
    EXPECT_EQ(queen->position.x, queen->target.x);
    EXPECT_TRUE(pawn->vanishing);  // the capture test ran on that tick
    // The scale is unchanged because shrinking also advances by zero.
    EXPECT_EQ(pawn->scale, 1.2f);
}

TEST(UpdateScene, AMoveWithoutCaptureNeverStartsACaptureTest)
{
    HeadlessReplay f("e2 e4");
    // The first update reads "e2 e4". With e4 empty, mover and capturedPiece stay null.
    updateScene(f.scene, 60);
    EXPECT_EQ(f.scene.mover, nullptr);
    EXPECT_EQ(f.scene.capturedPiece, nullptr);
    playToEnd(f.scene, 60, MANY_TICKS);
    for (const auto* pieces : {&f.scene.whitePieces, &f.scene.blackPieces})
        for (const Piece* piece : *pieces)
            EXPECT_TRUE(piece->inPlay);
}

TEST(UpdateScene, ACaptureStartsWithinFourUnits)
{
    HeadlessReplay f("d1 d7");
    Piece* pawn = pieceOn(f.scene, "d7");
    Piece* queen = pieceOn(f.scene, "d1");
    float distanceWhenStarted = 0;
    // The loop stops on the tick the pawn starts vanishing, keeping the x gap measured on that
    // tick.
    for (int tick = 0; tick < 10000 && !pawn->vanishing; ++tick) {
        updateScene(f.scene, 60);
        distanceWhenStarted = pawn->position.x - queen->position.x;
    }
    EXPECT_TRUE(pawn->vanishing);
    EXPECT_LT(distanceWhenStarted, 4.0f);
    // The gap is at most one 1/60-unit step under four, so the capture starts on the first tick
    // the gap drops below four.
    EXPECT_GT(distanceWhenStarted, 4.0f - 1.0f / 60 - 1e-4f);
}

TEST(UpdateScene, AGameReplaysTheSameAtEveryTickRate)
{
    for (float fps : {30.0f, 60.0f, 200.0f, 1000.0f}) {
        // The white pawn captures on e5 and then steps to e6, and it must land exactly at every
        // rate.
        HeadlessReplay f("e2 e4\ne7 e5\ne4 e5\ne5 e6\n");
        Piece* whitePawn = whitePiece(f.scene, 4);
        Piece* blackPawn = blackPiece(f.scene, 4);
        EXPECT_LT(playToEnd(f.scene, fps, MANY_TICKS), 1000000) << fps;
        EXPECT_EQ(pieceOn(f.scene, "e6"), whitePawn) << fps;
        EXPECT_EQ(whitePawn->position.x, squareCoordinate(5)) << fps;
        EXPECT_FALSE(blackPawn->inPlay) << fps;
    }
}

TEST(UpdateScene, ASlowReplayStillFinishes)
{
    for (float fps : {1.0f, 3.0f, 5.0f}) {
        // Slow rates take long steps, so these moves finish only because movers snap onto their
        // squares.
        HeadlessReplay f("e2 e3\ne7 e6\ng1 f3\n");
        EXPECT_LT(playToEnd(f.scene, fps, 10000), 10000) << fps;
        EXPECT_EQ(pieceOn(f.scene, "e3"), whitePiece(f.scene, 4)) << fps;
        EXPECT_EQ(pieceOn(f.scene, "e6"), blackPiece(f.scene, 4)) << fps;
        EXPECT_EQ(pieceOn(f.scene, "f3"), whitePiece(f.scene, 11)) << fps;
    }
}
