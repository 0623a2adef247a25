#include "chess/setup_script.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>

namespace tovarune::chess {

namespace {

constexpr PieceType promotable[] = {PieceType::Queen, PieceType::Rook, PieceType::Bishop, PieceType::Knight};

// One piece of the array on its way: where it stands, where it ends (nothing
// when it is to be taken) and what it becomes there.
struct SetupPiece {
    Piece piece;
    Square at = 0;
    std::optional<Square> target;
    PieceType promotion = PieceType::None;
    bool done = false;  // standing on its target as what it becomes there
};

// The board the entries are written on: the pieces and which stands where.
struct SetupBoard {
    std::vector<SetupPiece> pieces;
    std::array<int, 64> occupant{};
    std::vector<ScriptEntry> entries;
};

int distance(Square a, Square b)
{
    return std::max(std::abs(fileOf(a) - fileOf(b)), std::abs(rankOf(a) - rankOf(b)));
}

SetupBoard arrayBoard()
{
    SetupBoard board;
    board.occupant.fill(-1);
    const Position array = initialPosition();
    for (Square square = 0; square < 64; ++square)
        if (array.board[square].type != PieceType::None) {
            board.occupant[square] = static_cast<int>(board.pieces.size());
            board.pieces.push_back({array.board[square], square, std::nullopt, PieceType::None, false});
        }
    return board;
}

void slide(SetupBoard& board, int index, Square to, PieceType promotion)
{
    SetupPiece& mover = board.pieces[static_cast<std::size_t>(index)];
    board.entries.push_back({mover.at, to, promotion});
    board.occupant[mover.at] = -1;
    board.occupant[to] = index;
    mover.at = to;
    mover.done = mover.target == to;
}

int countOf(const Position& position, Piece piece)
{
    int count = 0;
    for (const Piece& standing : position.board)
        count += standing == piece;
    return count;
}

std::string plural(int count, PieceType type)
{
    return std::to_string(count) + ' ' + std::string(pieceName(type)) + (count == 1 ? "" : "s");
}

// A side may have each kind of piece as often as the array has it, and one
// more for each of its pawns off the board.
std::string countProblem(const Position& target, Color color)
{
    const Position array = initialPosition();
    const std::string side(colorName(color));
    const int pawns = countOf(target, {PieceType::Pawn, color});
    if (pawns > 8)
        return side + " has " + plural(pawns, PieceType::Pawn) + "; the starting array has 8";
    int beyond = 0;
    std::string kinds;
    for (PieceType type : promotable) {
        const int count = countOf(target, {type, color});
        const int extra = count - countOf(array, {type, color});
        if (extra <= 0)
            continue;
        beyond += extra;
        kinds += (kinds.empty() ? "" : ", ") + plural(count, type);
    }
    if (pawns + beyond <= 8)
        return {};
    return side + " has " + std::to_string(beyond) + " pieces beyond the starting array (" + kinds +
           ") but only " + plural(8 - pawns, PieceType::Pawn) + " missing to have been promoted";
}

// The nearest piece of the array not yet given a square; a pawn to promote
// is rather one that does not stand on the square already.
int nearestFree(const SetupBoard& board, Piece piece, Square square, bool promoting)
{
    int best = -1;
    int bestDistance = 0;
    for (std::size_t i = 0; i < board.pieces.size(); ++i) {
        const SetupPiece& candidate = board.pieces[i];
        if (candidate.piece != piece || candidate.target)
            continue;
        const int away = promoting && candidate.at == square ? 64 : distance(candidate.at, square);
        if (best < 0 || away < bestDistance) {
            best = static_cast<int>(i);
            bestDistance = away;
        }
    }
    return best;
}

void giveSquares(SetupBoard& board, const Position& target)
{
    std::vector<Square> open;
    for (Square square = 0; square < 64; ++square) {
        const Piece wanted = target.board[square];
        if (wanted.type == PieceType::None)
            continue;
        const int standing = board.occupant[square];
        if (standing >= 0 && board.pieces[static_cast<std::size_t>(standing)].piece == wanted) {
            board.pieces[static_cast<std::size_t>(standing)].target = square;
            board.pieces[static_cast<std::size_t>(standing)].done = true;
        } else {
            open.push_back(square);
        }
    }
    std::vector<Square> promoted;
    for (Square square : open) {
        const int index = nearestFree(board, target.board[square], square, false);
        if (index >= 0)
            board.pieces[static_cast<std::size_t>(index)].target = square;
        else
            promoted.push_back(square);
    }
    for (Square square : promoted) {
        const Piece wanted = target.board[square];
        SetupPiece& pawn = board.pieces[static_cast<std::size_t>(
            nearestFree(board, {PieceType::Pawn, wanted.color}, square, true))];
        pawn.target = square;
        pawn.promotion = wanted.type;
    }
}

int kingOf(const SetupBoard& board, Color color)
{
    for (std::size_t i = 0; i < board.pieces.size(); ++i)
        if (board.pieces[i].piece == Piece{PieceType::King, color})
            return static_cast<int>(i);
    return -1;
}

// A piece to be taken whose square a piece of the other colour comes to is
// taken by it; the others are taken by the other side's king, which goes on
// to its own square later.
void takeLeftovers(SetupBoard& board, const Position& target)
{
    for (std::size_t i = 0; i < board.pieces.size(); ++i) {
        const SetupPiece& piece = board.pieces[i];
        if (piece.target)
            continue;
        const Piece arriving = target.board[piece.at];
        if (arriving.type != PieceType::None && arriving.color != piece.piece.color)
            continue;
        slide(board, kingOf(board, opponent(piece.piece.color)), piece.at, PieceType::None);
    }
}

bool canEnter(const SetupBoard& board, const SetupPiece& mover, Square square)
{
    const int standing = board.occupant[square];
    if (standing < 0)
        return true;
    const SetupPiece& there = board.pieces[static_cast<std::size_t>(standing)];
    return !there.target && there.piece.color != mover.piece.color;
}

// The empty square nearest `square` that no piece of the target stands on.
Square freeSquareNear(const SetupBoard& board, const Position& target, Square square)
{
    Square best = square;
    int bestDistance = 64;
    for (Square candidate = 0; candidate < 64; ++candidate)
        if (board.occupant[candidate] < 0 && target.board[candidate].type == PieceType::None &&
            distance(candidate, square) < bestDistance) {
            best = candidate;
            bestDistance = distance(candidate, square);
        }
    return best;
}

// Each piece goes to its square once that square is free (or holds a piece
// of the other colour to take). When every piece still under way waits for
// a square another stands on (or a pawn to promote stands on its own), one
// of them steps aside to a square the target leaves empty; at most 32
// pieces and 32 target squares leave such a square free.
void bringToSquares(SetupBoard& board, const Position& target)
{
    for (;;) {
        int waiting = -1;
        for (std::size_t i = 0; i < board.pieces.size(); ++i) {
            SetupPiece& piece = board.pieces[i];
            if (!piece.target || piece.done)
                continue;
            if (piece.at != *piece.target && canEnter(board, piece, *piece.target)) {
                slide(board, static_cast<int>(i), *piece.target, piece.promotion);
                waiting = -2;
            } else if (waiting == -1) {
                waiting = static_cast<int>(i);
            }
        }
        if (waiting == -1)
            return;
        if (waiting >= 0) {
            const int blocker = board.occupant[*board.pieces[static_cast<std::size_t>(waiting)].target];
            const Square from = board.pieces[static_cast<std::size_t>(blocker)].at;
            slide(board, blocker, freeSquareNear(board, target, from), PieceType::None);
        }
    }
}

}  // namespace

SetupScript setupScript(const Position& target)
{
    for (Color color : {Color::White, Color::Black})
        if (std::string problem = countProblem(target, color); !problem.empty())
            return {{}, problem};
    SetupBoard board = arrayBoard();
    giveSquares(board, target);
    takeLeftovers(board, target);
    bringToSquares(board, target);
    return {std::move(board.entries), {}};
}

}  // namespace tovarune::chess
