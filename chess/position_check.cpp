/*
 * Checks a position read from FEN for three kinds of inconsistency in a fixed order: the side not
 * to move standing in check, castling rights without a fitting king and rook, and an en passant
 * square without the pawn that made it. positionProblem stops at the first problem it finds and
 * returns its message, and the helpers return an empty string when their check passes.
 */
#include "chess/position_check.h"

#include "chess/attacks.h"
#include "chess/castling.h"
#include "chess/steps.h"

#include <optional>

namespace tovarune::chess {

namespace {

std::string castlingProblem(const Position& position, bool chess960)
{
    struct Right {
        bool given;
        Color color;
        bool kingSide;
    };
    const CastlingRights& rights = position.castling;
    const Right all[] = {{rights.whiteKingSide, Color::White, true},
                         {rights.whiteQueenSide, Color::White, false},
                         {rights.blackKingSide, Color::Black, true},
                         {rights.blackQueenSide, Color::Black, false}};
    for (const Right& right : all) {
        if (!right.given)
            continue;
        const int rank = right.color == Color::White ? 0 : 7;
        const int rookFile = right.kingSide ? rights.kingSideRookFile : rights.queenSideRookFile;
        const std::string who = std::string(colorName(right.color)) + " may castle " +
                                (right.kingSide ? "king side" : "queen side");
        const std::optional<int> king = kingFileOnHomeRank(position, right.color);
        // In standard chess the king must stand on file 4; in Chess960 any file of its home rank
        // will do, as long as one is found there.
        if (!king || (!chess960 && *king != 4))
            return who + " but its king is not on " + (chess960 ? "its first rank" : squareName(makeSquare(4, rank)));
        const Square rook = makeSquare(rookFile, rank);
        // The rook must lie on the side of the king that the right names: a king on file 4 with a
        // king side rook file of 7 passes because 7 > 4.
        const bool beside = right.kingSide ? rookFile > *king : rookFile < *king;
        if (position.board[rook] != Piece{PieceType::Rook, right.color} || !beside)
            return who + " but has no rook on " + squareName(rook) + " on that side of its king";
    }
    return {};
}

std::string enPassantProblem(const Position& position)
{
    if (!position.enPassant)
        return {};
    const Color mover = position.sideToMove;
    const Square skipped = *position.enPassant;
    const Square pawn = skipped - 8 * pawnDirection(mover);
    const Square start = skipped + 8 * pawnDirection(mover);
    // The opponent's pawn must stand just past the skipped square, and both the skipped square and
    // the square the pawn started from must be empty.
    if (position.board[pawn] != Piece{PieceType::Pawn, opponent(mover)} ||
        position.board[skipped].type != PieceType::None || position.board[start].type != PieceType::None)
        return "en passant square " + squareName(skipped) + " without a " + std::string(colorName(opponent(mover))) +
               " pawn on " + squareName(pawn) + " that has just moved two squares";
    return {};
}

}  // namespace

std::string positionProblem(const Position& position, bool chess960)
{
    const Color waiting = opponent(position.sideToMove);
    if (inCheck(position, waiting))
        return std::string(colorName(waiting)) + " is in check but it is " +
               std::string(colorName(position.sideToMove)) + " to move";
    if (std::string problem = castlingProblem(position, chess960); !problem.empty())
        return problem;
    return enPassantProblem(position);
}

}  // namespace tovarune::chess
