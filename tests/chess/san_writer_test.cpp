/*
 * Tests writeSan by round trip: each case reads a move with resolveSan as a PGN might write it,
 * then writes it back against the same position and compares the result with the caption form. The
 * cases show writeSan adding check and mate marks, inserting '=' before a promotion piece,
 * dropping annotations, and keeping only the disambiguation the legal moves require.
 */
#include <gtest/gtest.h>

#include "chess/fen.h"
#include "chess/san.h"
#include "chess/san_writer.h"

namespace {

namespace chess = tovarune::chess;

struct SanCase {
    const char* name;
    const char* fen;
    const char* written;   // as a PGN might write the move
    const char* expected;  // as the caption shows it
};

// QueenByBoth: the queens on h4, e4 and h1 all reach e1, and h4 shares a file with h1 and a rank
// with e4, so both letters stay. NoHelpWhenTheOtherIsPinned: the e2 knight is pinned by the e7
// rook, so b1 is the only legal Nc3 and its file is dropped.
const SanCase CASES[] = {
    {"PawnPush", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", "e4", "e4"},
    {"KnightByFile", "4k3/8/8/8/8/8/8/1N2KN2 w - - 0 1", "Nbd2", "Nbd2"},
    {"RookByRank", "4k3/8/8/R7/8/8/8/R3K3 w - - 0 1", "R1a3", "R1a3"},
    {"QueenByBoth", "6k1/8/8/8/4Q2Q/8/8/K6Q w - - 0 1", "Qh4e1", "Qh4e1"},
    {"NoHelpWhenTheOtherIsPinned", "4k3/4r3/8/8/8/8/4N3/1N2K3 w - - 0 1", "Nbc3", "Nc3"},
    {"PawnCapture", "rnbqkbnr/ppp1pppp/8/3p4/4P3/8/PPPP1PPP/RNBQKBNR w KQkq d6 0 2", "exd5", "exd5"},
    {"EnPassant", "rnbqkbnr/ppp1p1pp/8/3pPp2/8/8/PPPP1PPP/RNBQKBNR w KQkq f6 0 3", "exf6", "exf6"},
    {"PromotionWithCheck", "8/4P3/8/8/8/8/k7/4K3 w - - 0 1", "e8Q", "e8=Q"},
    {"UnderPromotionCapture", "3r4/4P3/8/8/8/8/k7/4K3 w - - 0 1", "exd8=N", "exd8=N"},
    {"CastleLong", "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "O-O-O", "O-O-O"},
    {"CastleWithCheck", "5k2/8/8/8/8/8/8/4K2R w K - 0 1", "O-O", "O-O+"},
    {"MateMarkAddedWhenMissing", "1Q2k3/4pppp/8/8/8/8/8/3RK3 w - - 0 1", "Rd8", "Rd8#"},
    {"CheckMarkAddedWhenMissing", "4k3/8/8/8/8/8/8/R3K3 w - - 0 1", "Ra8", "Ra8+"},
    {"AnnotationDropped", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", "Nf3!?", "Nf3"},
};

class SanWriterTest : public ::testing::TestWithParam<SanCase> {};

}  // namespace

TEST_P(SanWriterTest, WritesTheMoveAsAPlayerWould)
{
    const SanCase& c = GetParam();
    const std::optional<chess::Position> position = chess::positionFromFen(c.fen);
    ASSERT_TRUE(position) << c.fen;
    const chess::SanResolution resolution = chess::resolveSan(*position, c.written);
    // Asserting the resolution first keeps a resolver failure from looking like a writer failure.
    ASSERT_EQ(resolution.status, chess::SanStatus::Resolved) << resolution.reason;
    EXPECT_EQ(chess::writeSan(*position, resolution.move), c.expected);
}

// Each test takes the case's name, which must be unique and made only of gtest-safe characters.
INSTANTIATE_TEST_SUITE_P(Moves, SanWriterTest, ::testing::ValuesIn(CASES),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });
