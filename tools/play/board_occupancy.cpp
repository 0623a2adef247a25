/*
 * Builds a 64-character map of which side occupies each square, from both piece lists.
 */
#include "tools/play/board_occupancy.h"

std::string boardOccupancy(const Scene& scene)
{
    std::string board(64, '.');
    for (const auto& [pieces, side] : {std::pair{&scene.whitePieces, 'w'}, std::pair{&scene.blackPieces, 'b'}})
        for (const Piece* piece : *pieces) {
            const int rank = piece->row;
            const int file = piece->column - 'a';
            // Index example: e1 is rank 1, file 4, so (8 - 1) * 8 + 4 = 60; pieces off the board
            // are left out.
            if (piece->inPlay && !piece->vanishing && rank >= 1 && rank <= 8 && file >= 0 && file <= 7)
                board[static_cast<std::size_t>((8 - rank) * 8 + file)] = side;
        }
    return board;
}
