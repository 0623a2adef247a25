#include "chess/setup_script.h"

#include "chess/fen.h"
#include "chess/script_replay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

using namespace tovarune::chess;

namespace {

// The array's pieces of one colour beside the king, each of which may be
// kept, and the kinds a promoted pawn may become.
constexpr PieceType arrayPieces[] = {PieceType::Queen,  PieceType::Rook,   PieceType::Rook,   PieceType::Bishop,
                                     PieceType::Bishop, PieceType::Knight, PieceType::Knight};
constexpr PieceType promotions[] = {PieceType::Queen, PieceType::Rook, PieceType::Bishop, PieceType::Knight};

void placeAnywhere(Position& position, Piece piece, std::mt19937& random)
{
    const bool pawn = piece.type == PieceType::Pawn;
    std::uniform_int_distribution<Square> squares(pawn ? 8 : 0, pawn ? 55 : 63);
    Square square = squares(random);
    while (position.board[square].type != PieceType::None)
        square = squares(random);
    position.board[square] = piece;
}

// Any placement a game could reach by its material: some of the array's
// pieces, some pawns, and as many promoted pieces as pawns are missing.
Position randomPlacement(std::mt19937& random)
{
    Position position;
    std::bernoulli_distribution keep(0.6);
    for (Color color : {Color::White, Color::Black}) {
        placeAnywhere(position, {PieceType::King, color}, random);
        for (PieceType type : arrayPieces)
            if (keep(random))
                placeAnywhere(position, {type, color}, random);
        const int pawns = std::uniform_int_distribution<int>(0, 8)(random);
        for (int i = 0; i < pawns; ++i)
            placeAnywhere(position, {PieceType::Pawn, color}, random);
        const int promoted = std::uniform_int_distribution<int>(0, 8 - pawns)(random);
        for (int i = 0; i < promoted; ++i)
            placeAnywhere(position, {promotions[random() % 4], color}, random);
    }
    return position;
}

void expectSetsUp(const Position& target, const std::string& label)
{
    const SetupScript setup = setupScript(target);
    ASSERT_EQ(setup.error, "") << label;
    // An entry from a square to itself would make the viewer's piece take itself.
    for (const ScriptEntry& entry : setup.entries)
        EXPECT_NE(entry.from, entry.to) << label << ": " << formatEntry(entry);
    const ScriptReplay replay = replayScript(formatScript(setup.entries));
    ASSERT_EQ(replay.error, "") << label;
    EXPECT_EQ(replay.placement, placementOf(target)) << label;
}

TEST(SetupScript, RandomPlacementsAreSetUpExactly)
{
    std::mt19937 random(20261213);
    for (int i = 0; i < 2000; ++i) {
        const Position target = randomPlacement(random);
        expectSetsUp(target, fenOf(target));
    }
}

struct SetupCase {
    const char* name;
    const char* fen;
    const char* script;
};

class KnownSetup : public testing::TestWithParam<SetupCase> {};

TEST_P(KnownSetup, WritesTheseEntries)
{
    const Position target = positionFromFen(GetParam().fen).value();
    EXPECT_EQ(formatScript(setupScript(target).entries), GetParam().script);
    expectSetsUp(target, GetParam().fen);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KnownSetup,
    testing::Values(
        SetupCase{"StartingArrayNeedsNothing", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", ""},
        SetupCase{"OnePawnAdvanced", "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1", "e2 e4\n"},
        // The white king takes the missing black pieces, the black king the white ones.
        SetupCase{"MissingPiecesAreTakenByTheOtherKing",
                  "rnbqkbn1/pppppppp/8/8/8/8/PPPPPPPP/1NBQKBNR w Kq - 0 1", "e8 a1\ne1 h8\nh8 e1\na1 e8\n"},
        // The other pawns keep their squares, so the a-pawn becomes the
        // second queen on its own square: it steps aside to a1 first (a
        // piece sent to its own square would take itself in the viewer).
        SetupCase{"PawnPromotedOnItsOwnSquare", "4k3/8/8/8/8/8/QPPPPPPP/3QK3 w - - 0 1",
                  "e8 a1\na1 b1\nb1 c1\nc1 f1\nf1 g1\ng1 h1\ne1 a7\na7 b7\nb7 c7\nc7 d7\nd7 e7\ne7 f7\nf7 g7\n"
                  "g7 h7\nh7 a8\na8 b8\nb8 c8\nc8 d8\nd8 f8\nf8 g8\ng8 h8\nh8 e1\nh1 e8\na2 a1\na1 a2q\n"},
        // Knight and rook on each other's squares: the knight steps aside to
        // the nearest square the target leaves empty, the rook moves over,
        // the knight comes back.
        SetupCase{"SwappedPiecesStepAside", "nrbqkbrn/8/8/8/8/8/8/4K3 w - - 0 1",
                  "e8 a1\na1 b1\nb1 c1\nc1 d1\nd1 f1\nf1 g1\ng1 h1\nh1 a2\na2 b2\nb2 c2\nc2 d2\nd2 e2\ne2 f2\n"
                  "f2 g2\ng2 h2\ne1 a7\na7 b7\nb7 c7\nc7 d7\nd7 e7\ne7 f7\nf7 g7\ng7 h7\nh7 e1\nh2 e8\nb8 a7\n"
                  "a8 b8\na7 a8\nh8 g7\ng8 h8\ng7 g8\n"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

struct CountCase {
    const char* name;
    const char* fen;
    const char* error;
};

class TooManyPieces : public testing::TestWithParam<CountCase> {};

TEST_P(TooManyPieces, AreRefusedSayingWhy)
{
    const SetupScript setup = setupScript(positionFromFen(GetParam().fen).value());
    EXPECT_EQ(setup.error, GetParam().error);
    EXPECT_TRUE(setup.entries.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TooManyPieces,
    testing::Values(
        CountCase{"NinePawns", "4k3/8/8/8/P7/8/PPPPPPPP/4K3 w - - 0 1", "white has 9 pawns; the starting array has 8"},
        CountCase{"ThreeQueensWithSevenPawns", "4k3/8/8/8/8/8/PPPPPPP1/QQQ1K3 w - - 0 1",
                  "white has 2 pieces beyond the starting array (3 queens) but only 1 pawn missing to have been "
                  "promoted"},
        CountCase{"BlackKnightsAndRooks", "nnnrrrk1/ppppppp1/8/8/8/8/8/4K3 b - - 0 1",
                  "black has 2 pieces beyond the starting array (3 rooks, 3 knights) but only 1 pawn missing to "
                  "have been promoted"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
