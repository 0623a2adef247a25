#include "chess/apply_move.h"
#include "chess/fen.h"
#include "chess/move_generation.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

using namespace tovarune::chess;

namespace {

// Leaf count of the legal-move tree: the published reference figures for
// these positions test every rule of move generation at once.
std::uint64_t perft(const Position& position, int depth)
{
    const std::vector<Move> moves = legalMoves(position);
    if (depth == 1)
        return moves.size();
    std::uint64_t count = 0;
    for (const Move& move : moves)
        count += perft(applyMove(position, move), depth - 1);
    return count;
}

struct PerftCase {
    const char* name;
    const char* fen;
    std::vector<std::uint64_t> counts;  // depth 1, 2, ...
    bool chess960 = false;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const PerftCase& testCase, std::ostream* out)
{
    *out << testCase.name;
}

const PerftCase perftCases[] = {
    {"Initial", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", {20, 400, 8902, 197281}},
    // Castling through and out of check, en passant, promotions, pins.
    {"Kiwipete", "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1", {48, 2039, 97862}},
    // An en-passant capture that would open the king's rank.
    {"EnPassantRankPin", "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1", {14, 191, 2812, 43238}},
    {"PromotionsUnderCheck", "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1", {6, 264, 9467}},
    // The same position with colours swapped: black's rules must mirror white's.
    {"PromotionsUnderCheckMirrored", "r2q1rk1/pP1p2pp/Q4n2/bbp1p3/Np6/1B3NBn/pPPP1PPP/R3K2R b KQ - 0 1",
     {6, 264, 9467}},
    {"DiscoveredChecks", "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8", {44, 1486, 62379}},
    // Chess960: castling from wherever king and rook stand, figures as
    // Stockfish counts them with UCI_Chess960.
    {"Chess960Published1", "bqnb1rkr/pp3ppp/3ppn2/2p5/5P2/P2P4/NPP1P1PP/BQ1BNRKR w HFhf - 2 9", {21, 528, 12189},
     true},
    {"Chess960Published2", "2nnrbkr/p1qppppp/8/1ppb4/6PP/3PP3/PPP2P2/BQNNRBKR w HEhe - 1 9", {21, 807, 18002}, true},
    {"Chess960RooksInTheCorners", "rk5r/8/8/8/8/8/8/RK5R w HAha - 0 1", {24, 479, 11099, 242723}, true},
    {"Chess960RookBesideTheKing", "1r2k1r1/8/8/8/8/8/8/1R2K1R1 w GBgb - 0 1", {25, 525, 12297, 272627}, true},
    {"Chess960RooksOnTheDestinations", "2r1kr2/8/8/8/8/8/8/2R1KR2 w FCfc - 0 1", {22, 403, 8802, 184478}, true},
};

class Perft : public testing::TestWithParam<PerftCase> {};

TEST_P(Perft, MatchesReferenceCounts)
{
    const std::optional<Position> position = readFen(GetParam().fen, GetParam().chess960).position;
    ASSERT_TRUE(position);
    for (std::size_t depth = 1; depth <= GetParam().counts.size(); ++depth)
        EXPECT_EQ(perft(*position, static_cast<int>(depth)), GetParam().counts[depth - 1]) << "depth " << depth;
}

INSTANTIATE_TEST_SUITE_P(ReferencePositions, Perft, testing::ValuesIn(perftCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
