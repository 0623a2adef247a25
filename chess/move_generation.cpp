#include "chess/move_generation.h"

#include "chess/apply_move.h"
#include "chess/attacks.h"
#include "chess/castling.h"
#include "chess/steps.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace tovarune::chess {

namespace {

constexpr PieceType promotionPieces[] = {PieceType::Queen, PieceType::Rook, PieceType::Bishop, PieceType::Knight};

bool isEmpty(const Position& position, Square square)
{
    return position.board[square].type == PieceType::None;
}

bool isEnemy(const Position& position, Square square, Color mover)
{
    return !isEmpty(position, square) && position.board[square].color != mover;
}

void addPawnMove(std::vector<Move>& moves, Square from, Square to, MoveKind kind)
{
    if (rankOf(to) == 0 || rankOf(to) == 7) {
        for (PieceType promotion : promotionPieces)
            moves.push_back({from, to, promotion, kind});
        return;
    }
    moves.push_back({from, to, PieceType::None, kind});
}

// En passant is offered only against an enemy pawn that stands just past the
// skipped square, so a stray en-passant square read from a FEN cannot make a
// capture of nothing.
bool canTakeEnPassant(const Position& position, Square target, Color mover)
{
    if (position.enPassant != target || !isEmpty(position, target))
        return false;
    const Square victim = makeSquare(fileOf(target), rankOf(target) - pawnDirection(mover));
    return position.board[victim] == Piece{PieceType::Pawn, opponent(mover)};
}

void addPawnMoves(const Position& position, Square from, std::vector<Move>& moves)
{
    const Color mover = position.sideToMove;
    const int direction = pawnDirection(mover);
    const int file = fileOf(from);
    const int rank = rankOf(from);
    if (!onBoard(file, rank + direction))
        return;

    const Square ahead = makeSquare(file, rank + direction);
    if (isEmpty(position, ahead)) {
        addPawnMove(moves, from, ahead, MoveKind::Normal);
        const int startRank = mover == Color::White ? 1 : 6;
        const Square twoAhead = makeSquare(file, rank + 2 * direction);
        if (rank == startRank && isEmpty(position, twoAhead))
            moves.push_back({from, twoAhead, PieceType::None, MoveKind::DoublePush});
    }
    for (int side : {-1, 1}) {
        if (!onBoard(file + side, rank + direction))
            continue;
        const Square target = makeSquare(file + side, rank + direction);
        if (isEnemy(position, target, mover))
            addPawnMove(moves, from, target, MoveKind::Normal);
        else if (canTakeEnPassant(position, target, mover))
            moves.push_back({from, target, PieceType::None, MoveKind::EnPassant});
    }
}

template <std::size_t N>
void addSteps(const Position& position, Square from, const std::array<Step, N>& steps, bool slides,
              std::vector<Move>& moves)
{
    for (Step step : steps) {
        int file = fileOf(from) + step.file;
        int rank = rankOf(from) + step.rank;
        for (; onBoard(file, rank); file += step.file, rank += step.rank) {
            const Square to = makeSquare(file, rank);
            if (!isEmpty(position, to)) {
                if (isEnemy(position, to, position.sideToMove))
                    moves.push_back({from, to});
                break;
            }
            moves.push_back({from, to});
            if (!slides)
                break;
        }
    }
}

// Castling as Chess960 rules it, which standard chess is one case of: every
// square the king or rook crosses or lands on is empty but for the two of
// them, and the king is not in check and crosses no attacked square (its
// landing square is tested with every other move by the final check test).
void addCastling(const Position& position, std::vector<Move>& moves)
{
    const Color mover = position.sideToMove;
    const int rank = mover == Color::White ? 0 : 7;
    const std::optional<int> kingFile = kingFileOnHomeRank(position, mover);
    if (!kingFile || isAttacked(position, makeSquare(*kingFile, rank), opponent(mover)))
        return;
    const Square king = makeSquare(*kingFile, rank);
    const bool white = mover == Color::White;
    const std::pair<MoveKind, bool> sides[] = {
        {MoveKind::CastleKingSide, white ? position.castling.whiteKingSide : position.castling.blackKingSide},
        {MoveKind::CastleQueenSide, white ? position.castling.whiteQueenSide : position.castling.blackQueenSide}};
    for (const auto& [kind, right] : sides) {
        const Move move{king, king, PieceType::None, kind};
        const CastlingSquares squares = castlingSquares(position, move);
        if (!right || position.board[squares.rookFrom] != Piece{PieceType::Rook, mover})
            continue;
        const auto [lowest, highest] = std::minmax({fileOf(squares.kingFrom), fileOf(squares.kingTo),
                                                    fileOf(squares.rookFrom), fileOf(squares.rookTo)});
        bool free = true;
        for (int file = lowest; file <= highest; ++file) {
            const Square square = makeSquare(file, rank);
            free = free && (square == squares.kingFrom || square == squares.rookFrom || isEmpty(position, square));
        }
        const int step = fileOf(squares.kingTo) > fileOf(squares.kingFrom) ? 1 : -1;
        for (Square square = squares.kingFrom; free && square != squares.kingTo; square += step)
            free = !isAttacked(position, square + step, opponent(mover));
        if (free)
            moves.push_back({squares.kingFrom, squares.kingTo, PieceType::None, kind});
    }
}

std::vector<Move> pseudoLegalMoves(const Position& position)
{
    std::vector<Move> moves;
    for (Square from = 0; from < 64; ++from) {
        const Piece piece = position.board[from];
        if (piece.type == PieceType::None || piece.color != position.sideToMove)
            continue;
        switch (piece.type) {
        case PieceType::Pawn: addPawnMoves(position, from, moves); break;
        case PieceType::Knight: addSteps(position, from, knightSteps, false, moves); break;
        case PieceType::Bishop: addSteps(position, from, diagonalSteps, true, moves); break;
        case PieceType::Rook: addSteps(position, from, straightSteps, true, moves); break;
        case PieceType::Queen:
            addSteps(position, from, diagonalSteps, true, moves);
            addSteps(position, from, straightSteps, true, moves);
            break;
        case PieceType::King: addSteps(position, from, kingSteps, false, moves); break;
        case PieceType::None: break;
        }
    }
    addCastling(position, moves);
    return moves;
}

}  // namespace

// Each candidate is played out and kept only if it leaves the mover's own king
// safe: that one test covers pins, checks, en passant that uncovers a rank and
// a king stepping along a checking line.
std::vector<Move> legalMoves(const Position& position)
{
    std::vector<Move> legal;
    for (const Move& move : pseudoLegalMoves(position))
        if (!inCheck(applyMove(position, move), position.sideToMove))
            legal.push_back(move);
    return legal;
}

}  // namespace tovarune::chess
