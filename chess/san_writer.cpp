/*
 * Writes a legal move in SAN from the positions before and after it and the legal moves of each.
 * Castling is written from its kind alone. Other moves are built from piece letter,
 * disambiguation, capture mark, destination and promotion, and both kinds end with a check or mate
 * mark taken from the position after the move.
 */
#include "chess/san_writer.h"

#include "chess/apply_move.h"
#include "chess/attacks.h"
#include "chess/move_generation.h"

namespace tovarune::chess {

namespace {

// The file, the rank or both of the origin when another piece of the same
// kind could also go to the same square.
std::string disambiguation(const Position& before, const std::vector<Move>& legal, const Move& move)
{
    const PieceType type = before.board[move.from].type;
    bool other = false;
    bool sameFile = false;
    bool sameRank = false;
    // Only moves of the same piece type to the same destination from another square count as
    // rivals.
    for (const Move& candidate : legal) {
        if (candidate.to != move.to || candidate.from == move.from || before.board[candidate.from].type != type)
            continue;
        other = true;
        sameFile = sameFile || fileOf(candidate.from) == fileOf(move.from);
        sameRank = sameRank || rankOf(candidate.from) == rankOf(move.from);
    }
    const std::string name = squareName(move.from);
    if (!other)
        return {};
    // The file is enough when no rival shares it, else the rank when no rival shares that, else
    // the full square. Rooks on a1 and a5 both reaching a3 share a file, which gives "R1a3".
    if (!sameFile)
        return name.substr(0, 1);
    if (!sameRank)
        return name.substr(1, 1);
    return name;
}

std::string checkMark(const Position& after, const std::vector<Move>& replies)
{
    // Mate when the side to move is in check and has no replies; a stalemate without check adds no
    // mark.
    if (!inCheck(after, after.sideToMove))
        return {};
    return replies.empty() ? "#" : "+";
}

}  // namespace

std::string writeSan(const Position& before, const Move& move)
{
    const Position after = applyMove(before, move);
    return writeSan(before, legalMoves(before), move, after, legalMoves(after));
}

std::string writeSan(const Position& before, const std::vector<Move>& legal, const Move& move, const Position& after,
                     const std::vector<Move>& replies)
{
    if (move.kind == MoveKind::CastleKingSide)
        return "O-O" + checkMark(after, replies);
    if (move.kind == MoveKind::CastleQueenSide)
        return "O-O-O" + checkMark(after, replies);

    const PieceType type = before.board[move.from].type;
    // En passant lands on an empty square, so it counts as a capture by its kind.
    const bool capture = before.board[move.to].type != PieceType::None || move.kind == MoveKind::EnPassant;
    std::string san;
    if (type == PieceType::Pawn) {
        // A capturing pawn is named by its origin file, as in "exd6".
        if (capture)
            san += squareName(move.from).substr(0, 1);
    } else {
        san += pieceLetter(type);
        san += disambiguation(before, legal, move);
    }
    if (capture)
        san += 'x';
    san += squareName(move.to);
    if (move.promotion != PieceType::None) {
        san += '=';
        san += pieceLetter(move.promotion);
    }
    return san + checkMark(after, replies);
}

}  // namespace tovarune::chess
