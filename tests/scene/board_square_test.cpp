/*
 * Checks the helpers that translate between a square's algebraic name, a BoardSquare of zero-based
 * file and rank, and a Piece's row and column, including names and values that fall off the board.
 */
#include <gtest/gtest.h>

#include "scene/board_square.h"
#include "scene/scene.h"

TEST(BoardSquare, SquaresAreNamedAsInAMoveScript)
{
    struct Case {
        const char* name;
        std::optional<BoardSquare> square;
    };
    // The cases expect a square only for exactly one lowercase file letter a to h followed by one
    // digit 1 to 8, so capital, short, long and empty names give no square.
    const Case cases[] = {
        {"a1", BoardSquare{0, 0}}, {"e4", BoardSquare{4, 3}}, {"h8", BoardSquare{7, 7}}, {"e2", BoardSquare{4, 1}},
        {"i1", std::nullopt}, {"a9", std::nullopt}, {"a0", std::nullopt}, {"E4", std::nullopt},
        {"e", std::nullopt},  {"e44", std::nullopt}, {"", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(squareNamed(c.name), c.square) << '"' << c.name << '"';
}

TEST(BoardSquare, SquaresAreWrittenAsInAMoveScript)
{
    struct Case {
        BoardSquare square;
        const char* text;
    };
    const Case cases[] = {{{0, 0}, "a1"}, {{4, 3}, "e4"}, {{7, 7}, "h8"}, {{3, 6}, "d7"}};
    for (const Case& c : cases) {
        EXPECT_EQ(squareText(c.square), c.text);
        // Parsing the written text must give back the same square, so the two functions stay
        // inverses on these cases.
        EXPECT_EQ(squareNamed(squareText(c.square)), c.square) << c.text;
    }
}

TEST(BoardSquare, OnlyTheSixtyFourSquaresAreOnTheBoard)
{
    EXPECT_TRUE(onBoard({0, 0}));
    EXPECT_TRUE(onBoard({7, 7}));
    // One step past each edge in each direction: below 0 and at 8, for file and for rank.
    for (BoardSquare off : {BoardSquare{-1, 0}, BoardSquare{0, -1}, BoardSquare{8, 0}, BoardSquare{0, 8}})
        EXPECT_FALSE(onBoard(off)) << off.file << "," << off.rank;
}

TEST(BoardSquare, APieceStandsOnTheSquareOfItsRankAndFile)
{
    struct Case {
        int row;
        signed char column;
        std::optional<BoardSquare> square;
    };
    // Row is 1-based and column is a letter, so row 4 and column 'e' give file 4, rank 3; row 0
    // and column 0 give no square.
    const Case cases[] = {
        {1, 'a', BoardSquare{0, 0}}, {4, 'e', BoardSquare{4, 3}}, {8, 'h', BoardSquare{7, 7}},
        {0, 0, std::nullopt},  // the board and the sky box
        {9, 'e', std::nullopt}, {4, 'i', std::nullopt}, {4, static_cast<signed char>(0xE5), std::nullopt},
    };
    for (const Case& c : cases) {
        // A Piece with a null model is enough here, since only its row and column are set before
        // the lookup.
        Piece piece(nullptr);
        piece.row = c.row;
        piece.column = c.column;
        EXPECT_EQ(squareOf(piece), c.square) << c.row << " " << static_cast<int>(c.column);
    }
}
