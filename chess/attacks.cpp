/*
 * Answers attack questions by looking outward from the target square. For each kind of piece, it
 * checks the squares from which that kind could reach the target. Sliding rays stop at the first
 * piece they meet. inCheck locates the king by a board scan and asks isAttacked about the
 * opponent.
 */
#include "chess/attacks.h"

#include "chess/steps.h"

namespace tovarune::chess {

namespace {

bool holds(const Position& position, int file, int rank, Color color, PieceType a, PieceType b = PieceType::None)
{
    // Squares off the board hold nothing, so steps near an edge need no separate test.
    if (!onBoard(file, rank))
        return false;
    const Piece piece = position.board[makeSquare(file, rank)];
    // An empty square never matches, so the default None for `b` cannot match anything.
    return piece.type != PieceType::None && piece.color == color && (piece.type == a || piece.type == b);
}

// The first piece met walking from `target` along a direction, if any.
bool rayHits(const Position& position, Square target, Step step, Color by, PieceType a, PieceType b)
{
    int file = fileOf(target) + step.file;
    int rank = rankOf(target) + step.rank;
    for (; onBoard(file, rank); file += step.file, rank += step.rank) {
        const Piece piece = position.board[makeSquare(file, rank)];
        // The first occupied square decides the ray: any piece there blocks everything beyond it.
        if (piece.type != PieceType::None)
            return piece.color == by && (piece.type == a || piece.type == b);
    }
    return false;
}

}  // namespace

bool isAttacked(const Position& position, Square target, Color by)
{
    const int file = fileOf(target);
    const int rank = rankOf(target);
    // A pawn attacks diagonally forward, so look one rank behind the target.
    const int pawnRank = rank - pawnDirection(by);
    if (holds(position, file - 1, pawnRank, by, PieceType::Pawn) ||
        holds(position, file + 1, pawnRank, by, PieceType::Pawn))
        return true;
    for (Step step : knightSteps)
        if (holds(position, file + step.file, rank + step.rank, by, PieceType::Knight))
            return true;
    // A king attacks its eight neighbours, so two kings standing side by side count as attacking
    // each other.
    for (Step step : kingSteps)
        if (holds(position, file + step.file, rank + step.rank, by, PieceType::King))
            return true;
    for (Step step : diagonalSteps)
        if (rayHits(position, target, step, by, PieceType::Bishop, PieceType::Queen))
            return true;
    for (Step step : straightSteps)
        if (rayHits(position, target, step, by, PieceType::Rook, PieceType::Queen))
            return true;
    return false;
}

bool inCheck(const Position& position, Color side)
{
    // The scan runs from a1 to h8 and stops at the first king of `side`.
    for (Square square = 0; square < 64; ++square)
        if (position.board[square] == Piece{PieceType::King, side})
            return isAttacked(position, square, opponent(side));
    return false;
}

}  // namespace tovarune::chess
