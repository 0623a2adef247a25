/*
 * Computes the squares of a castling move from the king's origin and the rook file recorded in the
 * castling rights, and finds a king on its first rank.
 */
#include "chess/castling.h"

namespace tovarune::chess {

CastlingSquares castlingSquares(const Position& position, const Move& move)
{
    // The rank comes from the king's origin. For example, White castling queen side with rook file
    // 0 gives king c1 (2), rook a1 (0) to d1 (3).
    const int rank = rankOf(move.from);
    const bool kingSide = move.kind == MoveKind::CastleKingSide;
    const int rookFile = kingSide ? position.castling.kingSideRookFile : position.castling.queenSideRookFile;
    return {move.from, makeSquare(kingSide ? 6 : 2, rank), makeSquare(rookFile, rank),
            makeSquare(kingSide ? 5 : 3, rank)};
}

bool isCastling(const Move& move)
{
    return move.kind == MoveKind::CastleKingSide || move.kind == MoveKind::CastleQueenSide;
}

std::optional<int> kingFileOnHomeRank(const Position& position, Color color)
{
    // Rank 0 for White, rank 7 for Black; the first matching king on that rank gives the file.
    const int rank = color == Color::White ? 0 : 7;
    for (int file = 0; file < 8; ++file)
        if (position.board[makeSquare(file, rank)] == Piece{PieceType::King, color})
            return file;
    return std::nullopt;
}

}  // namespace tovarune::chess
