/*
 * Builds the standard starting position and turns any position into a map from square name to
 * piece, holding only the occupied squares.
 */
#include "chess/position.h"

namespace tovarune::chess {

Position initialPosition()
{
    constexpr PieceType backRank[8] = {PieceType::Rook, PieceType::Knight, PieceType::Bishop, PieceType::Queen,
                                       PieceType::King, PieceType::Bishop, PieceType::Knight, PieceType::Rook};
    Position position;
    for (int file = 0; file < 8; ++file) {
        position.board[makeSquare(file, 0)] = {backRank[file], Color::White};
        position.board[makeSquare(file, 1)] = {PieceType::Pawn, Color::White};
        position.board[makeSquare(file, 6)] = {PieceType::Pawn, Color::Black};
        position.board[makeSquare(file, 7)] = {backRank[file], Color::Black};
    }
    // All four rights are given, with the king side rook on file 7 and the queen side rook on file
    // 0.
    position.castling = {true, true, true, true, 7, 0};
    return position;
}

Placement placementOf(const Position& position)
{
    Placement placement;
    // Empty squares are left out, so an empty board gives an empty map.
    for (Square square = 0; square < 64; ++square)
        if (position.board[square].type != PieceType::None)
            placement.emplace(squareName(square), position.board[square]);
    return placement;
}

}  // namespace tovarune::chess
