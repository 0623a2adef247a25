#include "chess/move_script.h"

namespace tovarune::chess {

std::vector<ScriptEntry> scriptEntries(const Move& move)
{
    const int homeRank = rankOf(move.from);
    switch (move.kind) {
    case MoveKind::CastleKingSide:
        return {{move.from, move.to}, {makeSquare(7, homeRank), makeSquare(5, homeRank)}};
    case MoveKind::CastleQueenSide:
        return {{move.from, move.to}, {makeSquare(0, homeRank), makeSquare(3, homeRank)}};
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
