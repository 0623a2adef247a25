/*
 * Tests resolveSan, which reads a SAN string against a FEN position and returns a resolved move or
 * an unreadable, illegal or ambiguous status with a reason. Each parameterised case gives a FEN, a
 * SAN string and the expected outcome. moveText and outcome turn the resolution into one string to
 * compare, so a single TEST_P covers disambiguation, marks, castling, promotion, en passant and
 * bad text. A separate test fixes the exact wording of the reasons.
 */
#include "chess/fen.h"
#include "chess/san.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

using namespace tovarune::chess;

namespace {

// The standard starting array with White to move, shared by several suites.
constexpr const char* start = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

// "e7e8q", with the kind of move spelled out where it is not an ordinary one.
std::string moveText(const Move& move)
{
    // Origin then destination, so the pawn push from e2 to e4 starts as "e2e4".
    std::string text = squareName(move.from) + squareName(move.to);
    // The arithmetic maps an upper-case letter to lower case, so a queen promotion ends in 'q', as
    // in the expected "e7e8q".
    if (move.promotion != PieceType::None)
        text += static_cast<char>(pieceLetter(move.promotion) - 'A' + 'a');
    // The suffix lets an expectation tell a double step or en passant apart from an ordinary move
    // with the same squares; Normal keeps the bare text.
    switch (move.kind) {
    case MoveKind::DoublePush: return text + " double step";
    case MoveKind::EnPassant: return text + " en passant";
    case MoveKind::CastleKingSide: return text + " castles king side";
    case MoveKind::CastleQueenSide: return text + " castles queen side";
    case MoveKind::Normal: break;
    }
    return text;
}

// Only Resolved shows the move; every other status becomes a fixed word, so an "illegal"
// expectation ignores whatever the move field holds.
std::string outcome(const SanResolution& resolution)
{
    switch (resolution.status) {
    case SanStatus::Resolved: return moveText(resolution.move);
    case SanStatus::Unreadable: return "unreadable";
    case SanStatus::Illegal: return "illegal";
    case SanStatus::Ambiguous: return "ambiguous";
    }
    // Reached only for a status outside the listed cases; no expectation uses "?", so such a
    // result fails the test.
    return "?";
}

// One resolution case: name labels the test, fen is the position to resolve against, san is the
// text to read.
struct SanCase {
    const char* name;
    const char* fen;
    const char* san;
    const char* expected;  // the move, or "illegal", "ambiguous", "unreadable"
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const SanCase& testCase, std::ostream* out)
{
    *out << testCase.name;
}

// Fixture that runs ResolvesAgainstThePosition once per SanCase.
class San : public testing::TestWithParam<SanCase> {};

TEST_P(San, ResolvesAgainstThePosition)
{
    const std::optional<Position> position = positionFromFen(GetParam().fen);
    // Stops before resolving if the case's FEN does not parse, so a bad FEN shows up as a parse
    // failure rather than a wrong move.
    ASSERT_TRUE(position);
    const SanResolution resolution = resolveSan(*position, GetParam().san);
    // The reason is printed on failure, which shows why an expected move was refused.
    EXPECT_EQ(outcome(resolution), GetParam().expected) << resolution.reason;
    // A resolved move must carry no reason, and every other status must carry one.
    EXPECT_EQ(resolution.status == SanStatus::Resolved, resolution.reason.empty());
}

// The case name becomes the test's suffix in gtest, so names must be unique within a suite and use
// only letters, digits and underscores.
std::string caseName(const testing::TestParamInfo<SanCase>& info)
{
    return info.param.name;
}

// Knights on b1 and f3 both reach d2.
constexpr const char* twoKnights = "4k3/8/8/8/8/5N2/8/1N2K3 w - - 0 1";
// Rooks on a1 and a5 both reach a3.
constexpr const char* twoRooks = "4k3/8/8/R7/8/8/8/R3K3 w - - 0 1";
// Queens on a1, a3 and c1 all reach b2: a1 needs file and rank.
constexpr const char* threeQueens = "4k3/8/8/8/8/Q7/8/Q1Q1K3 w - - 0 1";
// The c3 knight is pinned to its king by the bishop on b4.
constexpr const char* pinnedKnight = "4k3/8/8/8/1b6/2N5/8/4K1N1 w - - 0 1";

// A file or rank prefix narrows the candidates; a prefix no candidate matches (Ncd2) is illegal,
// not ambiguous. With threeQueens, the a-file leaves a1 and a3 and rank 1 leaves a1 and c1, so
// only Qa1b2 picks one. The pinned c3 knight is dropped from the candidates, so a bare Ne2
// resolves to g1, while naming it with Nce2 is illegal.
INSTANTIATE_TEST_SUITE_P(
    Disambiguation, San,
    testing::Values(SanCase{"ByFile", twoKnights, "Nbd2", "b1d2"}, SanCase{"ByOtherFile", twoKnights, "Nfd2", "f3d2"},
                    SanCase{"FileNeeded", twoKnights, "Nd2", "ambiguous"},
                    SanCase{"WrongFile", twoKnights, "Ncd2", "illegal"},
                    SanCase{"ByRank", twoRooks, "R1a3", "a1a3"}, SanCase{"ByOtherRank", twoRooks, "R5a3", "a5a3"},
                    SanCase{"RankNeeded", twoRooks, "Ra3", "ambiguous"},
                    SanCase{"BySquare", threeQueens, "Qa1b2", "a1b2"},
                    SanCase{"FileNotEnough", threeQueens, "Qab2", "ambiguous"},
                    SanCase{"RankNotEnough", threeQueens, "Q1b2", "ambiguous"},
                    SanCase{"FileEnough", threeQueens, "Qcb2", "c1b2"},
                    SanCase{"RankEnough", threeQueens, "Q3b2", "a3b2"},
                    SanCase{"SquareWithCapture", "4k3/8/8/8/8/Q7/1p6/Q1Q1K3 w - - 0 1", "Qa1xb2", "a1b2"},
                    SanCase{"PinnedCandidateIgnored", pinnedKnight, "Ne2", "g1e2"},
                    SanCase{"PinnedPieceNamed", pinnedKnight, "Nce2", "illegal"}),
    caseName);

// A white knight on f3 can capture the black pawn on e5.
constexpr const char* knightTakes = "r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3";
// The white e4 pawn can capture the black pawn on d5; a bare "d5" would be a push from d4, where
// no pawn stands.
constexpr const char* pawnTakes = "rnbqkbnr/ppp1pppp/8/3p4/4P3/8/PPPP1PPP/RNBQKBNR w KQkq d6 0 2";

// The x is optional for captures, but a pawn capture needs its origin file. Check, mate and
// annotation marks are accepted and ignored, also when check comes before an annotation.
INSTANTIATE_TEST_SUITE_P(
    Marks, San,
    testing::Values(SanCase{"PawnStep", start, "e3", "e2e3"}, SanCase{"PawnDoubleStep", start, "e4", "e2e4 double step"},
                    SanCase{"Piece", start, "Nf3", "g1f3"}, SanCase{"CaptureWithX", knightTakes, "Nxe5", "f3e5"},
                    SanCase{"CaptureWithoutX", knightTakes, "Ne5", "f3e5"},
                    SanCase{"PawnCaptureWithX", pawnTakes, "exd5", "e4d5"},
                    SanCase{"PawnCaptureWithoutX", pawnTakes, "ed5", "e4d5"},
                    SanCase{"PawnWithoutFileDoesNotCapture", pawnTakes, "d5", "illegal"},
                    SanCase{"Check", "4k3/8/8/8/8/8/8/R3K3 w - - 0 1", "Ra8+", "a1a8"},
                    SanCase{"Mate", "rnbqkbnr/pppp1ppp/8/4p3/6P1/5P2/PPPPP2P/RNBQKBNR b KQkq g3 0 2", "Qh4#",
                            "d8h4"},
                    SanCase{"Good", start, "e4!", "e2e4 double step"}, SanCase{"Bad", start, "e4?", "e2e4 double step"},
                    SanCase{"Brilliant", start, "Nf3!!", "g1f3"}, SanCase{"Blunder", start, "Nf3??", "g1f3"},
                    SanCase{"Interesting", start, "Nc3!?", "b1c3"}, SanCase{"Dubious", start, "Nc3?!", "b1c3"},
                    SanCase{"CheckThenAnnotation", "4k3/8/8/8/8/8/8/R3K3 w - - 0 1", "Ra8+!", "a1a8"}),
    caseName);

// Both sides keep all four castling rights with nothing between king and rooks; the two FENs
// differ only in the side to move.
constexpr const char* bothSides = "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1";
constexpr const char* bothSidesBlack = "r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1";

// Both O and 0 spellings resolve to the king's two-square move with its castling kind. Kg1 is
// refused, not read as castling. ThroughCheck: the f2 rook covers f1, which the king crosses, so
// only O-O-O stays legal. RookPassesAttackedSquare: the a3 knight covers b1, which only the rook
// crosses, so castling is allowed. RookGone: the right is present but h1 is empty.
INSTANTIATE_TEST_SUITE_P(
    Castling, San,
    testing::Values(
        SanCase{"KingSideLetters", bothSides, "O-O", "e1g1 castles king side"},
        SanCase{"KingSideZeros", bothSides, "0-0", "e1g1 castles king side"},
        SanCase{"QueenSideLetters", bothSides, "O-O-O", "e1c1 castles queen side"},
        SanCase{"QueenSideZeros", bothSides, "0-0-0", "e1c1 castles queen side"},
        SanCase{"BlackKingSide", bothSidesBlack, "O-O", "e8g8 castles king side"},
        SanCase{"BlackQueenSide", bothSidesBlack, "0-0-0", "e8c8 castles queen side"},
        SanCase{"WithCheckMark", "5k2/8/8/8/8/8/8/4K2R w K - 0 1", "O-O+", "e1g1 castles king side"},
        SanCase{"KingMoveIsNotCastling", bothSides, "Kg1", "illegal"},
        SanCase{"ThroughCheck", "4k3/8/8/8/8/8/5r2/R3K2R w KQ - 0 1", "O-O", "illegal"},
        SanCase{"OtherSideStillFree", "4k3/8/8/8/8/8/5r2/R3K2R w KQ - 0 1", "O-O-O", "e1c1 castles queen side"},
        SanCase{"IntoCheck", "4k1r1/8/8/8/8/8/8/R3K2R w KQ - 0 1", "O-O", "illegal"},
        SanCase{"OutOfCheck", "4k3/8/8/8/1b6/8/8/R3K2R w KQ - 0 1", "O-O", "illegal"},
        SanCase{"QueenSideOutOfCheck", "4k3/8/8/8/1b6/8/8/R3K2R w KQ - 0 1", "O-O-O", "illegal"},
        SanCase{"RookPassesAttackedSquare", "4k3/8/8/8/8/n7/8/R3K2R w KQ - 0 1", "O-O-O", "e1c1 castles queen side"},
        SanCase{"NoRight", "4k3/8/8/8/8/8/8/R3K2R w K - 0 1", "O-O-O", "illegal"},
        SanCase{"Blocked", "4k3/8/8/8/8/8/8/RN2K2R w KQ - 0 1", "O-O-O", "illegal"},
        SanCase{"RookGone", "4k3/8/8/8/8/8/8/R3K3 w KQ - 0 1", "O-O", "illegal"}),
    caseName);

// A white pawn on e7 can either push to e8 or capture the black rook on d8.
constexpr const char* promotion = "3r4/4P3/8/8/8/8/k7/4K3 w - - 0 1";

// The '=' is optional, but a promotion piece is required: a bare e8 is illegal, as is a promotion
// before the last rank. A king as the promotion piece, or a promotion attached to a piece move, is
// rejected as unreadable rather than illegal.
INSTANTIATE_TEST_SUITE_P(
    Promotion, San,
    testing::Values(SanCase{"WithEquals", promotion, "e8=Q", "e7e8q"}, SanCase{"WithoutEquals", promotion, "e8Q", "e7e8q"},
                    SanCase{"Underpromotion", promotion, "e8=N", "e7e8n"},
                    SanCase{"WithCheckMark", promotion, "e8=R+", "e7e8r"},
                    SanCase{"CaptureWithEquals", promotion, "exd8=Q", "e7d8q"},
                    SanCase{"CaptureWithoutEquals", promotion, "exd8N", "e7d8n"},
                    SanCase{"CaptureWithoutX", promotion, "ed8=B", "e7d8b"},
                    SanCase{"Black", "4k3/8/8/8/8/8/3p4/K7 b - - 0 1", "d1=Q+", "d2d1q"},
                    SanCase{"PieceMissing", promotion, "e8", "illegal"},
                    SanCase{"NotOnLastRank", "4k3/8/8/8/8/4P3/8/4K3 w - - 0 1", "e4=Q", "illegal"},
                    SanCase{"ToKing", promotion, "e8=K", "unreadable"},
                    SanCase{"ByPiece", promotion, "Ke2=Q", "unreadable"}),
    caseName);

// The f6 field lets exf6 take the f5 pawn; exd6 is illegal because d6 is not the en passant
// square. OpensRankToRook: taking removes both d5 and e5, exposing the a5 king to the h5 rook;
// with a knight on f5 the rank stays closed. RemovesCheckingPawn: the d5 pawn checks the e4 king,
// and capturing it en passant answers the check.
INSTANTIATE_TEST_SUITE_P(
    EnPassant, San,
    testing::Values(
        SanCase{"White", "rnbqkbnr/ppp1p1pp/8/3pPp2/8/8/PPPP1PPP/RNBQKBNR w KQkq f6 0 3", "exf6", "e5f6 en passant"},
        SanCase{"OnlyJustAfterTheDoubleStep", "rnbqkbnr/ppp1p1pp/8/3pPp2/8/8/PPPP1PPP/RNBQKBNR w KQkq f6 0 3", "exd6",
                "illegal"},
        SanCase{"Black", "rnbqkbnr/pppp1ppp/8/8/3Pp3/P7/1PP1PPPP/RNBQKBNR b KQkq d3 0 3", "exd3", "e4d3 en passant"},
        SanCase{"OpensRankToRook", "8/8/8/K2pP2r/8/8/8/7k w - d6 0 1", "exd6", "illegal"},
        SanCase{"RankStaysClosed", "8/8/8/K2pPN1r/8/8/8/7k w - d6 0 1", "exd6", "e5d6 en passant"},
        SanCase{"NoPawnToTake", "4k3/8/8/4P3/8/8/8/4K3 w - d6 0 1", "exd6", "illegal"},
        SanCase{"RemovesCheckingPawn", "8/8/8/3pP3/4K3/8/8/7k w - d6 0 1", "exd6", "e5d6 en passant"}),
    caseName);

// Text that does not parse as SAN (empty, off the board, an unknown letter, a pawn capture without
// a file, a rank prefix on a pawn, long algebraic, lower-case castling) is unreadable. Well-formed
// moves that no piece can make are illegal.
INSTANTIATE_TEST_SUITE_P(
    BadText, San,
    testing::Values(SanCase{"Empty", start, "", "unreadable"}, SanCase{"OnlyMarks", start, "+!", "unreadable"},
                    SanCase{"OffBoard", start, "Nf9", "unreadable"}, SanCase{"UnknownPiece", start, "Xf3", "unreadable"},
                    SanCase{"LetterOnly", start, "N", "unreadable"},
                    SanCase{"PawnCaptureWithoutFile", pawnTakes, "xd5", "unreadable"},
                    SanCase{"PawnWithRank", start, "2e4", "unreadable"},
                    SanCase{"LongAlgebraic", start, "e2-e4", "unreadable"},
                    SanCase{"LowercaseCastling", start, "o-o", "unreadable"},
                    SanCase{"KingIntoCheck", "4k3/8/8/8/8/8/r7/4K3 w - - 0 1", "Kd2", "illegal"},
                    SanCase{"PieceCannotGoThere", start, "Nf4", "illegal"},
                    SanCase{"WrongSide", start, "Nf6", "illegal"},
                    SanCase{"Blocked", start, "Bc4", "illegal"}),
    caseName);

// Fixes the exact reason texts: two candidates read "both", three are listed with commas and
// "all"; the promotion reason suggests the four pieces. initialPosition() stands in for the start
// FEN.
TEST(SanMessages, NameWhatWentWrong)
{
    const std::optional<Position> ambiguous = positionFromFen(twoKnights);
    ASSERT_TRUE(ambiguous);
    EXPECT_EQ(resolveSan(*ambiguous, "Nd2").reason, "the knights on b1 and f3 can both move to d2");
    const std::optional<Position> queens = positionFromFen(threeQueens);
    ASSERT_TRUE(queens);
    EXPECT_EQ(resolveSan(*queens, "Qb2").reason, "the queens on a1, a3 and c1 can all move to b2");
    const std::optional<Position> promoting = positionFromFen(promotion);
    ASSERT_TRUE(promoting);
    EXPECT_EQ(resolveSan(*promoting, "e8").reason, "a white pawn reaching e8 must be promoted (add =Q, =R, =B or =N)");
    EXPECT_EQ(resolveSan(initialPosition(), "Nf6").reason, "no white knight can move to f6");
    EXPECT_EQ(resolveSan(initialPosition(), "O-O").reason, "castling king side is not allowed here");
}

}  // namespace
