#include "chess/move_script.h"

#include "chess/castling.h"


namespace tovarune::chess {

namespace {

// The empty square nearest `square`, scanning ranks away from its own.
Square freeSquareNear(const Position& position, Square square)
{
    const int towardCentre = rankOf(square) < 4 ? 1 : -1;
    for (int ranks = 1; ranks < 8; ++ranks)
        for (int files = 0; files < 8; ++files)
            for (int side : {1, -1}) {
                const int file = fileOf(square) + side * files;
                const int rank = rankOf(square) + towardCentre * ranks;
                if (onBoard(file, rank) && position.board[makeSquare(file, rank)].type == PieceType::None)
                    return makeSquare(file, rank);
            }
    return square;
}

// King and rook each slide once, in the order that takes nothing: the one
// whose destination the other stands on goes second. When each stands on
// the other's destination the rook steps off the rank first. A piece that
// already stands on its destination does not move.
std::vector<ScriptEntry> castlingEntries(const Position& before, const CastlingSquares& squares)
{
    if (squares.kingTo == squares.rookFrom && squares.rookTo == squares.kingFrom) {
        const Square aside = freeSquareNear(before, squares.rookFrom);
        return {{squares.rookFrom, aside}, {squares.kingFrom, squares.kingTo}, {aside, squares.rookTo}};
    }
    const ScriptEntry king{squares.kingFrom, squares.kingTo};
    const ScriptEntry rook{squares.rookFrom, squares.rookTo};
    const bool rookFirst = squares.kingTo == squares.rookFrom;
    std::vector<ScriptEntry> entries = rookFirst ? std::vector{rook, king} : std::vector{king, rook};
    std::erase_if(entries, [](const ScriptEntry& entry) { return entry.from == entry.to; });
    return entries;
}

}  // namespace

std::vector<ScriptEntry> scriptEntries(const Position& before, const Move& move)
{
    const int homeRank = rankOf(move.from);
    switch (move.kind) {
    case MoveKind::CastleKingSide:
    case MoveKind::CastleQueenSide:
        return castlingEntries(before, castlingSquares(before, move));
    case MoveKind::EnPassant: {
        // The viewer only captures what stands on the destination, so the
        // taken pawn first steps back onto the square it skipped (the square
        // the capture treats it as standing on) and is then taken there by an
        // ordinary diagonal capture. Neither entry names a square where a taken
        // piece is still shrinking, so the replay does not depend on timing.
        const Square victim = makeSquare(fileOf(move.to), homeRank);
        return {{victim, move.to}, {move.from, move.to}};
    }
    case MoveKind::Normal:
    case MoveKind::DoublePush:
        break;
    }
    return {{move.from, move.to, move.promotion}};
}

std::string formatEntry(const ScriptEntry& entry)
{
    std::string text = squareName(entry.from) + ' ' + squareName(entry.to);
    if (entry.promotion != PieceType::None)
        text += static_cast<char>(pieceLetter(entry.promotion) - 'A' + 'a');
    return text;
}

std::string formatScript(const std::vector<ScriptEntry>& entries)
{
    std::string script;
    for (const ScriptEntry& entry : entries)
        script += formatEntry(entry) + '\n';
    return script;
}

}  // namespace tovarune::chess
