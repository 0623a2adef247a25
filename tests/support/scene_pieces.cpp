/*
 * Looks pieces up on a replayed scene by square or by set-up order.
 */
#include "tests/support/scene_pieces.h"

#include <iterator>

Piece* pieceOn(const Scene& scene, const char* square)
{
    Piece* found = nullptr;
    // Only pieces in play and not vanishing count; the last match is returned, null when none.
    for (const auto* pieces : {&scene.whitePieces, &scene.blackPieces})
        for (Piece* piece : *pieces)
            if (piece->inPlay && !piece->vanishing && piece->column == square[0] && piece->row == square[1] - '0')
                found = piece;
    return found;
}

Piece* whitePiece(const Scene& scene, int index)
{
    return *std::next(scene.whitePieces.begin(), index);
}

Piece* blackPiece(const Scene& scene, int index)
{
    return *std::next(scene.blackPieces.begin(), index);
}
