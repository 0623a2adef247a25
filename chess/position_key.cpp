/*
 * Builds a key for books and repetition from the position's FEN, dropping an en passant square
 * that no legal move uses and cutting off the two move counters.
 */
#include "chess/position_key.h"

#include "chess/fen.h"
#include "chess/move_generation.h"

#include <algorithm>

namespace tovarune::chess {

std::string positionKey(const Position& position)
{
    Position keyed = position;
    if (keyed.enPassant) {
        // Moves come from the original position, because only its en passant square lets an en
        // passant capture be generated.
        const std::vector<Move> legal = legalMoves(position);
        const bool capturable = std::any_of(legal.begin(), legal.end(), [](const Move& move) {
            return move.kind == MoveKind::EnPassant;
        });
        if (!capturable)
            keyed.enPassant.reset();
    }
    std::string fen = fenOf(keyed);
    // The two move counters close the FEN.
    for (int field = 0; field < 2; ++field)
        fen.erase(fen.rfind(' '));
    return fen;
}

}  // namespace tovarune::chess
