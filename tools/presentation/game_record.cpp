/*
 * Words a game move for captions and the move list, and tells apart the two kinds of move the
 * script plays as two entries.
 */
#include "tools/presentation/game_record.h"

#include "tools/presentation/move_marks.h"

std::string moveText(const GameMove& move)
{
    return move.san + moveMarks(move.nags);
}

std::string moveCaption(const GameMove& move)
{
    return std::to_string(move.number) + (move.white ? ". " : "... ") + moveText(move);
}

bool isCastling(const GameMove& move)
{
    // Two-entry moves whose SAN starts with "O-O" are castling, on either side; isEnPassant takes
    // every other two-entry move.
    return move.entries == 2 && move.san.starts_with("O-O");
}

bool isEnPassant(const GameMove& move)
{
    return move.entries == 2 && !isCastling(move);
}
