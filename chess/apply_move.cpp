#include "chess/apply_move.h"

namespace tovarune::chess {

namespace {

// A move from or to a king's or rook's home square ends the castling rights
// that piece carried; a rook captured at home loses its side's right too.
void updateCastlingRights(CastlingRights& rights, Square square)
{
    switch (square) {
    case makeSquare(4, 0): rights.whiteKingSide = rights.whiteQueenSide = false; break;
    case makeSquare(0, 0): rights.whiteQueenSide = false; break;
    case makeSquare(7, 0): rights.whiteKingSide = false; break;
    case makeSquare(4, 7): rights.blackKingSide = rights.blackQueenSide = false; break;
    case makeSquare(0, 7): rights.blackQueenSide = false; break;
    case makeSquare(7, 7): rights.blackKingSide = false; break;
    default: break;
    }
}

}  // namespace

Position applyMove(const Position& before, const Move& move)
{
    Position after = before;
    const Piece mover = before.board[move.from];
    const bool capture = before.board[move.to].type != PieceType::None || move.kind == MoveKind::EnPassant;

    after.board[move.from] = {};
    after.board[move.to] = move.promotion == PieceType::None ? mover : Piece{move.promotion, mover.color};

    const int homeRank = rankOf(move.from);
    switch (move.kind) {
    case MoveKind::EnPassant:
        after.board[makeSquare(fileOf(move.to), rankOf(move.from))] = {};
        break;
    case MoveKind::CastleKingSide:
        after.board[makeSquare(5, homeRank)] = before.board[makeSquare(7, homeRank)];
        after.board[makeSquare(7, homeRank)] = {};
        break;
    case MoveKind::CastleQueenSide:
        after.board[makeSquare(3, homeRank)] = before.board[makeSquare(0, homeRank)];
        after.board[makeSquare(0, homeRank)] = {};
        break;
    case MoveKind::Normal:
    case MoveKind::DoublePush:
        break;
    }

    updateCastlingRights(after.castling, move.from);
    updateCastlingRights(after.castling, move.to);
    after.enPassant.reset();
    if (move.kind == MoveKind::DoublePush)
        after.enPassant = (move.from + move.to) / 2;
    after.halfmoveClock = capture || mover.type == PieceType::Pawn ? 0 : before.halfmoveClock + 1;
    if (before.sideToMove == Color::Black)
        ++after.fullmoveNumber;
    after.sideToMove = opponent(before.sideToMove);
    return after;
}

}  // namespace tovarune::chess
