/*
 * Checks applyMove by replaying SAN moves from a FEN position and comparing the FEN written
 * afterwards with the expected one, so every field a FEN records is tested at once. Each SAN is
 * resolved against the current position first, and the test stops at the first one that does not
 * resolve.
 */
#include "chess/apply_move.h"
#include "chess/fen.h"
#include "chess/san.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

using namespace tovarune::chess;

namespace {

struct ApplyCase {
    const char* name;
    const char* before;
    std::vector<const char*> moves;
    const char* after;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const ApplyCase& testCase, std::ostream* out)
{
    *out << testCase.name;
}

class Apply : public testing::TestWithParam<ApplyCase> {};

// Everything a FEN records must follow the moves: placement, side to move,
// castling rights, en-passant square and both counters.
TEST_P(Apply, UpdatesTheWholePosition)
{
    std::optional<Position> position = positionFromFen(GetParam().before);
    ASSERT_TRUE(position);
    for (const char* san : GetParam().moves) {
        const SanResolution resolution = resolveSan(*position, san);
        ASSERT_EQ(resolution.status, SanStatus::Resolved) << san << ": " << resolution.reason;
        // Each move applies to the position the previous one produced, and the result replaces it.
        position = applyMove(*position, resolution.move);
    }
    EXPECT_EQ(fenOf(*position), GetParam().after);
}

constexpr const char* start = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
constexpr const char* castlingBoard = "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1";

// Worked counters: after e4, Nf6, Nc3 the halfmove clock is 2, since neither knight move is a pawn
// move or a capture, and the move number is 2, since Black has moved. The capture Rxh1+ and the
// capturing promotion both reset the clock to 0. The capture on h1 also ends White's kingside
// right, while the moving rook ends Black's.
INSTANTIATE_TEST_SUITE_P(
    Moves, Apply,
    testing::Values(
        ApplyCase{"DoubleStepSetsEnPassant", start, {"e4"},
                  "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1"},
        ApplyCase{"BlackDoubleStep", start, {"e4", "e5"},
                  "rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq e6 0 2"},
        ApplyCase{"EnPassantLastsOneMove", start, {"e4", "Nf6", "Nc3"},
                  "rnbqkb1r/pppppppp/5n2/8/4P3/2N5/PPPP1PPP/R1BQKBNR b KQkq - 2 2"},
        ApplyCase{"EnPassantRemovesThePawn", "rnbqkbnr/ppp1p1pp/8/3pPp2/8/8/PPPP1PPP/RNBQKBNR w KQkq f6 0 3",
                  {"exf6"}, "rnbqkbnr/ppp1p1pp/5P2/3p4/8/8/PPPP1PPP/RNBQKBNR b KQkq - 0 3"},
        ApplyCase{"CastlingMovesTheRook", castlingBoard, {"O-O", "O-O-O"}, "2kr3r/8/8/8/8/8/8/R4RK1 w - - 2 2"},
        ApplyCase{"KingMoveEndsBothRights", castlingBoard, {"Kf1"}, "r3k2r/8/8/8/8/8/8/R4K1R b kq - 1 1"},
        ApplyCase{"RookMoveEndsItsSide", castlingBoard, {"Rb1"}, "r3k2r/8/8/8/8/8/8/1R2K2R b Kkq - 1 1"},
        ApplyCase{"RookTakenAtHomeEndsItsSide", "r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1", {"Rxh1+"},
                  "r3k3/8/8/8/8/8/8/R3K2r w Qq - 0 2"},
        ApplyCase{"PromotionReplacesThePawn", "3r4/4P3/8/8/8/8/k7/4K3 w - - 5 40", {"exd8=N"},
                  "3N4/8/8/8/8/8/k7/4K3 b - - 0 40"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
