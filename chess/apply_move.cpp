/*
 * Builds the position after one move by copying `before` and editing the copy. All pieces are read
 * from `before`, so writes to `after` cannot disturb later reads. The board edit covers castling,
 * promotion and en passant. Castling rights, the en-passant square, the halfmove clock, the
 * fullmove number and the side to move are then updated. Castling rook squares come from the rook
 * files recorded in the rights, so Chess960 starts are handled the same way.
 */
#include "chess/apply_move.h"

#include "chess/castling.h"

#include <utility>

namespace tovarune::chess {

namespace {

// A king that moves ends both of its side's rights; a move from or to a
// castling rook's square ends that rook's right (it moved or was taken).
void updateCastlingRights(CastlingRights& rights, const Piece& mover, const Move& move)
{
    if (mover.type == PieceType::King) {
        bool& kingSide = mover.color == Color::White ? rights.whiteKingSide : rights.blackKingSide;
        bool& queenSide = mover.color == Color::White ? rights.whiteQueenSide : rights.blackQueenSide;
        kingSide = queenSide = false;
    }
    // Each right's rook home square is built from its recorded file on rank 0 or 7. With files 7
    // and 0 these are h1 = 7, a1 = 0, h8 = 63 and a8 = 56.
    const std::pair<bool*, Square> rooks[] = {{&rights.whiteKingSide, makeSquare(rights.kingSideRookFile, 0)},
                                              {&rights.whiteQueenSide, makeSquare(rights.queenSideRookFile, 0)},
                                              {&rights.blackKingSide, makeSquare(rights.kingSideRookFile, 7)},
                                              {&rights.blackQueenSide, makeSquare(rights.queenSideRookFile, 7)}};
    // Leaving the square moves the rook; arriving on it captures the rook. Either ends that right
    // for good.
    for (const auto& [right, square] : rooks)
        if (move.from == square || move.to == square)
            *right = false;
}

}  // namespace

Position applyMove(const Position& before, const Move& move)
{
    Position after = before;
    const Piece mover = before.board[move.from];
    // Computed before the board changes. An en-passant target square is empty, so that case is
    // detected from the move kind.
    const bool capture = before.board[move.to].type != PieceType::None || move.kind == MoveKind::EnPassant;

    if (isCastling(move)) {
        // King and rook may stand on each other's destination: both leave
        // before either lands.
        const CastlingSquares squares = castlingSquares(before, move);
        // The rook is read from `before` because the king may already have been written onto its
        // square in `after`.
        const Piece rook = before.board[squares.rookFrom];
        after.board[squares.kingFrom] = {};
        after.board[squares.rookFrom] = {};
        after.board[squares.kingTo] = mover;
        after.board[squares.rookTo] = rook;
    } else {
        after.board[move.from] = {};
        // A promotion replaces the pawn with the chosen type, keeping its colour.
        after.board[move.to] = move.promotion == PieceType::None ? mover : Piece{move.promotion, mover.color};
    }
    if (move.kind == MoveKind::EnPassant)
        after.board[makeSquare(fileOf(move.to), rankOf(move.from))] = {};

    updateCastlingRights(after.castling, mover, move);
    after.enPassant.reset();
    if (move.kind == MoveKind::DoublePush)
        after.enPassant = (move.from + move.to) / 2;
    // Reset to 0 by a pawn move or a capture, otherwise incremented. Castling never resets it,
    // even though its destination may hold the castling side's own rook, which would otherwise
    // count as a capture.
    after.halfmoveClock = !isCastling(move) && (capture || mover.type == PieceType::Pawn) ? 0 : before.halfmoveClock + 1;
    if (before.sideToMove == Color::Black)
        ++after.fullmoveNumber;
    after.sideToMove = opponent(before.sideToMove);
    return after;
}

}  // namespace tovarune::chess
