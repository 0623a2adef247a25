/*
 * Builds a move's caption from its number, a side marker and its notation.
 */
#include "replay/game_record.h"

std::string moveCaption(const GameMove& move)
{
    return std::to_string(move.number) + (move.white ? ". " : "... ") + move.san;
}
