/*
 * Drives readNextMove on a starting board and checks how it parses the script and which pieces it
 * sets moving. An entry is a file letter and an integer-like rank. The tests cover which squares
 * match a piece, captures of either colour, off-board squares, pieces that are gone or shrinking,
 * and promotion letters. A helper counts how many reads it takes before something moves, which
 * shows what line ends and promotion letters cost.
 */
#include <gtest/gtest.h>

#include "replay/move_reader.h"
#include "replay/headless_replay.h"
#include "replay/replay_run.h"
#include "tests/support/scene_pieces.h"
#include "scene/board_geometry.h"

namespace {

// Reads entries until one sets a piece moving; returns the number of reading
// steps it took, marking the mover arrived so the next read can follow.
int readUntilSomethingMoves(HeadlessReplay& f, int maxReads = 10)
{
    // Reads are counted from 1. If nothing moves within maxReads reads, the helper returns 0.
    for (int reads = 1; reads <= maxReads; ++reads) {
        readNextMove(f.scene);
        for (const auto* pieces : {&f.scene.whitePieces, &f.scene.blackPieces})
            for (Piece* piece : *pieces)
                if (piece->moving) {
                    // Clearing the flag lets the next call detect the next mover; otherwise it
                    // would find this piece again at once.
                    piece->moving = false;
                    return reads;
                }
    }
    return 0;
}

}  // namespace

TEST(MoveScript, EachLineEndCostsOneExtraReadingStep)
{
    struct Case {
        const char* script;
        int readsForSecond;
    };
    const Case cases[] = {
        {"e2 e4\nd7 d5\n", 2},
        {"e2 e4d7 d5", 1},
        {"e2 e4\r\nd7 d5", 2},  // the LF after a CR is whitespace before the rank
        {"e2e4\nd7d5", 2},      // the separator may be empty
    };
    for (const Case& c : cases) {
        HeadlessReplay f(c.script);
        EXPECT_EQ(readUntilSomethingMoves(f), 1) << c.script;
        EXPECT_EQ(readUntilSomethingMoves(f), c.readsForSecond) << c.script;
        // Both entries landed: the e-pawn ends on rank 4 and the d-pawn on rank 5.
        EXPECT_EQ(whitePiece(f.scene, 4)->row, 4);
        EXPECT_EQ(blackPiece(f.scene, 3)->row, 5);
    }
}

TEST(MoveScript, RanksAreReadLikeIntegerLiterals)
{
    struct Case {
        const char* script;
        const char* destination;
    };
    const Case cases[] = {
        {"e0x2 e0x4", "e4"},  // hexadecimal
        {"e02 e04", "e4"},    // octal
        {"e2 e+3", "e3"},     // explicit sign
        {"e2 e 3", "e3"},     // whitespace before a rank is skipped
    };
    for (const Case& c : cases) {
        HeadlessReplay f(c.script);
        Piece* pawn = whitePiece(f.scene, 4);
        readNextMove(f.scene);
        EXPECT_TRUE(pawn->moving) << c.script;
        // The expected rank is the destination's digit; for example, "e4" gives 4.
        EXPECT_EQ(pawn->row, c.destination[1] - '0') << c.script;
        // The rank sets x and the file sets z. For example, e4 targets x = squareCoordinate(3) and
        // z = squareCoordinate(4).
        EXPECT_EQ(pawn->target.x, squareCoordinate(c.destination[1] - '1')) << c.script;
        EXPECT_EQ(pawn->target.z, squareCoordinate(4)) << c.script;
    }
}

TEST(MoveScript, EntriesThatNameNoPieceMoveNothing)
{
    // These scripts use an upper-case file, empty start squares, the file letter 'x' and rank 9,
    // none of which holds a piece.
    for (const char* script : {"E2 E4", "e4 e5", "e3 e7", "x2 x4", "e9 e5"}) {
        HeadlessReplay f(script);
        readNextMove(f.scene);
        for (const auto* pieces : {&f.scene.whitePieces, &f.scene.blackPieces})
            for (const Piece* piece : *pieces)
                EXPECT_FALSE(piece->moving) << script;
        // A piece on the destination of a move that has no mover stays.
        playToEnd(f.scene, 60, MANY_TICKS);
        // "e3 e7" has no mover, so the black pawn must still be on e7 after the whole replay.
        EXPECT_NE(pieceOn(f.scene, "e7"), nullptr) << script;
    }
}

TEST(MoveScript, ADestinationHoldingAPieceOfEitherColourCapturesIt)
{
    struct Case {
        const char* script;
        const char* captured;
    };
    // The king onto its own pawn and the queen onto a black pawn both count as captures.
    for (const Case& c : {Case{"e1 e2", "e2"}, Case{"d1 d7", "d7"}}) {
        HeadlessReplay f(c.script);
        Piece* victim = pieceOn(f.scene, c.captured);
        readNextMove(f.scene);
        // The captured piece is chosen at read time, before the mover arrives.
        EXPECT_EQ(f.scene.capturedPiece, victim) << c.script;
        Piece* capturer = f.scene.mover;
        ASSERT_NE(capturer, nullptr);
        playToEnd(f.scene, 60, MANY_TICKS);
        EXPECT_FALSE(victim->inPlay) << c.script;
        EXPECT_EQ(pieceOn(f.scene, c.captured), capturer) << c.script;
    }
}

TEST(MoveScript, APieceMovedOntoItsOwnSquareArrivesAndVanishes)
{
    HeadlessReplay f("e2 e2");
    Piece* pawn = whitePiece(f.scene, 4);
    readNextMove(f.scene);
    EXPECT_EQ(f.scene.mover, pawn);
    // The mover is also recorded as the captured piece, so it shrinks away after arriving on its
    // own square.
    EXPECT_EQ(f.scene.capturedPiece, pawn);
    playToEnd(f.scene, 60, MANY_TICKS);
    EXPECT_FALSE(pawn->inPlay);
}

TEST(MoveScript, AnOffBoardSquareKeepsItsPieceForLaterEntries)
{
    HeadlessReplay f("a2 a9\nb2 a9\n");
    Piece* aPawn = whitePiece(f.scene, 0);
    Piece* bPawn = whitePiece(f.scene, 1);
    playToEnd(f.scene, 60, MANY_TICKS);
    // Rank 9 maps to x = squareCoordinate(8), which is past the last square, and the pawn still
    // stands there.
    EXPECT_EQ(aPawn->row, 9);
    EXPECT_EQ(aPawn->position.x, squareCoordinate(8));
    EXPECT_FALSE(aPawn->inPlay);  // captured there by the b-pawn
    EXPECT_EQ(bPawn->position.x, squareCoordinate(8));
    EXPECT_EQ(bPawn->position.z, squareCoordinate(0));

    HeadlessReplay back("a2 a9\na9 a3\n");
    playToEnd(back.scene, 60, MANY_TICKS);
    EXPECT_EQ(pieceOn(back.scene, "a3"), whitePiece(back.scene, 0));
}

TEST(MoveScript, PiecesTakenOffTheBoardAreNeverMatched)
{
    // A piece that has finished vanishing keeps its square but is gone.
    HeadlessReplay gone("d1 d7\nd7 d6\n");
    // The pawn is the d7 piece that the queen captures.
    Piece* blackPawn = pieceOn(gone.scene, "d7");
    playToEnd(gone.scene, 60, MANY_TICKS);
    EXPECT_FALSE(blackPawn->inPlay);
    // The captured pawn still has column d and row 7, yet "d7 d6" moves the queen.
    EXPECT_EQ(pieceOn(gone.scene, "d6"), whitePiece(gone.scene, 14));  // the queen, not the pawn

    // A piece still shrinking is matched neither as mover nor as captured.
    HeadlessReplay shrinking("e7 e5\ne2 e7\n");
    Piece* shrinkingPawn = whitePiece(shrinking.scene, 3);
    // The white piece is placed on e7 as if it were shrinking there, sharing the square with the
    // black e-pawn.
    shrinkingPawn->vanishing = true;
    shrinkingPawn->row = 7;
    shrinkingPawn->column = 'e';
    readNextMove(shrinking.scene);
    // The first entry moves the black pawn, not the shrinking piece.
    EXPECT_TRUE(blackPiece(shrinking.scene, 4)->moving);
    blackPiece(shrinking.scene, 4)->moving = false;
    readNextMove(shrinking.scene);
    // The newline costs one read, so "e2 e7" is taken on the third read.
    readNextMove(shrinking.scene);
    EXPECT_TRUE(whitePiece(shrinking.scene, 4)->moving);
    // The black pawn has already left e7, so only the shrinking piece stands there, and it is not
    // taken as captured.
    EXPECT_EQ(shrinking.scene.capturedPiece, nullptr);
}

TEST(MoveScript, TheLaterPieceInTheWalkWinsASharedSquare)
{
    HeadlessReplay f("e4 e5");
    Piece* white = whitePiece(f.scene, 4);
    Piece* black = blackPiece(f.scene, 4);
    // White and black pieces are forced onto the same square. The walk visits white pieces before
    // black ones, so the black piece is matched last and moves.
    white->row = black->row = 4;
    white->column = black->column = 'e';
    readNextMove(f.scene);
    EXPECT_TRUE(black->moving);
    EXPECT_FALSE(white->moving);
}

TEST(MoveScript, AMissingScriptLeavesTheBoardAlone)
{
    HeadlessReplay f("");
    // The fixture's own stream is closed first, so nothing leaks when it is replaced with null.
    std::fclose(f.scene.moveScript);
    f.scene.moveScript = nullptr;
    readNextMove(f.scene);
    EXPECT_EQ(f.scene.mover, nullptr);
    f.scene.moveScript = std::tmpfile();  // for the fixture to close
}

TEST(MoveScript, APromotionLetterChangesTheModelOnArrival)
{
    HeadlessReplay f("a2 a8q\na7 a1n\n");
    Piece* whitePawn = whitePiece(f.scene, 0);
    Piece* blackPawn = blackPiece(f.scene, 0);
    readNextMove(f.scene);
    // The promotion model is applied only when the pawn arrives, so the pawn model stays until
    // then.
    EXPECT_EQ(standInModelPath(whitePawn->model), "models/w_pawn.3ds");  // not before it arrives
    playToEnd(f.scene, 60, MANY_TICKS);
    EXPECT_EQ(standInModelPath(whitePawn->model), "models/w_queen.3ds");
    EXPECT_EQ(standInModelPath(blackPawn->model), "models/b_knight.3ds");
    // The pawn ends as the piece on a8, so the black piece that stood there has been captured.
    EXPECT_EQ(pieceOn(f.scene, "a8"), whitePawn);
    EXPECT_EQ(pieceOn(f.scene, "a1"), blackPawn);
}

TEST(MoveScript, APromotionLetterCostsNoExtraReadingStep)
{
    // A promotion letter, a different promotion letter and no letter all take the same reads: one
    // read for the first entry, and two for the second because of the newline.
    for (const char* script : {"e2 e4q\nd7 d5\n", "e2 e4r\nd7 d5\n", "e2 e4\nd7 d5\n"}) {
        HeadlessReplay f(script);
        EXPECT_EQ(readUntilSomethingMoves(f), 1) << script;
        EXPECT_EQ(readUntilSomethingMoves(f), 2) << script;
    }
    // A letter that begins the next entry is that entry's file.
    HeadlessReplay f("e2 e4b2 b4");
    EXPECT_EQ(readUntilSomethingMoves(f), 1);
    // The 'b' was taken as the next entry's file, so no promotion model was set.
    EXPECT_EQ(whitePiece(f.scene, 4)->promotionModel, nullptr);
    EXPECT_EQ(readUntilSomethingMoves(f), 1);
    // The b-pawn reached rank 4 from the second entry.
    EXPECT_EQ(whitePiece(f.scene, 1)->row, 4);
}
