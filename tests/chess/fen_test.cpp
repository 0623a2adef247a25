/*
 * Tests reading and writing FEN. The standard starting FEN must match initialPosition, and valid
 * FENs must be written back exactly as read. The two move counters may be left off, and they are
 * range-checked with a readable reason. A table of malformed FENs must all be refused.
 * positionFromFen gives only an optional position, while readFen also carries the error text that
 * the messages are checked against.
 */
#include "chess/fen.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

using namespace tovarune::chess;

namespace {

TEST(Fen, InitialPositionReadsAsTheStartingBoard)
{
    const std::optional<Position> position =
        positionFromFen("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
    ASSERT_TRUE(position);
    const Position initial = initialPosition();
    // The counters are not compared here, only board, castling, side to move and en-passant
    // square.
    EXPECT_EQ(position->board, initial.board);
    EXPECT_EQ(position->castling, initial.castling);
    EXPECT_EQ(position->sideToMove, Color::White);
    EXPECT_FALSE(position->enPassant);
}

class FenRoundTrip : public testing::TestWithParam<const char*> {};

TEST_P(FenRoundTrip, WritesBackWhatItRead)
{
    const std::optional<Position> position = positionFromFen(GetParam());
    ASSERT_TRUE(position);
    EXPECT_EQ(fenOf(*position), GetParam());
}

// The second and third entries check that an en-passant square is kept: on the sixth rank with
// White to move, and on the third with Black to move.
INSTANTIATE_TEST_SUITE_P(Positions, FenRoundTrip,
                         testing::Values("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
                                         "rnbqkbnr/ppp1pppp/8/3pP3/8/8/PPPP1PPP/RNBQKBNR w Kq d6 0 3",
                                         "4k3/8/8/8/3pP3/8/8/4K3 b - e3 0 40",
                                         "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 12 57"));

TEST(Fen, CountersMayBeLeftOff)
{
    // With only four fields, the halfmove clock defaults to 0 and the move number to 1.
    const std::optional<Position> position = positionFromFen("4k3/8/8/8/8/8/8/4K3 b - -");
    ASSERT_TRUE(position);
    EXPECT_EQ(position->halfmoveClock, 0);
    EXPECT_EQ(position->fullmoveNumber, 1);
    EXPECT_EQ(position->sideToMove, Color::Black);
}

TEST(Fen, CountersBeyondAnyGameAreRefusedWithTheReason)
{
    struct Case {
        const char* counters;
        const char* error;  // empty: read
    };
    // The limits are inclusive: 10000 and 20000 are read, and one more is refused. An out-of-range
    // number is echoed in the message exactly as written, even a 20-digit one. A sign of either
    // kind means the field is not a count.
    const Case cases[] = {
        {"0 10000", ""},
        {"20000 1", ""},
        {"0 10001", "the move number 10001 is past 10000, more than any game reaches"},
        {"0 2147483647", "the move number 2147483647 is past 10000, more than any game reaches"},
        {"0 99999999999999999999", "the move number 99999999999999999999 is past 10000, more than any game reaches"},
        {"20001 1", "the halfmove clock 20001 is past 20000, more than any game reaches"},
        {"2147483647 1", "the halfmove clock 2147483647 is past 20000, more than any game reaches"},
        {"+1 1", "the move counters are not a count and a move number"},
        {"0 -1", "the move counters are not a count and a move number"},
    };
    for (const Case& c : cases) {
        const FenReading read = readFen(std::string("4k3/8/8/8/8/8/8/4K3 w - - ") + c.counters);
        EXPECT_EQ(read.error, c.error) << c.counters;
        // An empty expected error means the FEN must read, and then its counters must be written
        // back unchanged.
        EXPECT_EQ(read.position.has_value(), c.error[0] == '\0') << c.counters;
        if (read.position) {
            EXPECT_EQ(fenOf(*read.position), std::string("4k3/8/8/8/8/8/8/4K3 w - - ") + c.counters);
        }
    }
}

struct BadFen {
    const char* name;
    const char* fen;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const BadFen& testCase, std::ostream* out)
{
    *out << testCase.name;
}

class MalformedFen : public testing::TestWithParam<BadFen> {};

TEST_P(MalformedFen, IsRefused)
{
    EXPECT_FALSE(positionFromFen(GetParam().fen));
}

// Rank lengths are counted in squares, so "4k4" covers 4 + 1 + 4 = 9 and "4k2" covers 7. e3 as the
// en-passant square is refused with White to move, though the round-trip table accepts it with
// Black to move. Four or six fields are accepted; five or seven are not.
INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedFen,
    testing::Values(BadFen{"Empty", ""}, BadFen{"PlacementOnly", "4k3/8/8/8/8/8/8/4K3"},
                    BadFen{"SevenRanks", "4k3/8/8/8/8/8/4K3 w - - 0 1"},
                    BadFen{"NineRanks", "4k3/8/8/8/8/8/8/8/4K3 w - - 0 1"},
                    BadFen{"RankTooLong", "4k4/8/8/8/8/8/8/4K3 w - - 0 1"},
                    BadFen{"RankTooShort", "4k2/8/8/8/8/8/8/4K3 w - - 0 1"},
                    BadFen{"PieceAfterFullRank", "8k/8/8/8/8/8/8/4K3 w - - 0 1"},
                    BadFen{"UnknownLetter", "4k3/8/8/8/8/8/8/4X3 w - - 0 1"},
                    BadFen{"NoWhiteKing", "4k3/8/8/8/8/8/8/8 w - - 0 1"},
                    BadFen{"TwoBlackKings", "k3k3/8/8/8/8/8/8/4K3 w - - 0 1"},
                    BadFen{"PawnOnLastRank", "P3k3/8/8/8/8/8/8/4K3 w - - 0 1"},
                    BadFen{"PawnOnFirstRank", "4k3/8/8/8/8/8/8/p3K3 w - - 0 1"},
                    BadFen{"BadSide", "4k3/8/8/8/8/8/8/4K3 x - - 0 1"},
                    BadFen{"RepeatedCastling", "4k3/8/8/8/8/8/8/4K3 w KK - 0 1"},
                    BadFen{"BadCastling", "4k3/8/8/8/8/8/8/4K3 w X - 0 1"},
                    BadFen{"EnPassantOffBoard", "4k3/8/8/8/8/8/8/4K3 w - e9 0 1"},
                    BadFen{"EnPassantWrongRank", "4k3/8/8/8/8/8/8/4K3 w - e3 0 1"},
                    BadFen{"NegativeClock", "4k3/8/8/8/8/8/8/4K3 w - - -1 1"},
                    BadFen{"HugeClock", "4k3/8/8/8/8/8/8/4K3 w - - 99999999999999999999 1"},
                    BadFen{"MoveZero", "4k3/8/8/8/8/8/8/4K3 w - - 0 0"},
                    BadFen{"FiveFields", "4k3/8/8/8/8/8/8/4K3 w - - 0"},
                    BadFen{"ExtraField", "4k3/8/8/8/8/8/8/4K3 w - - 0 1 x"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
