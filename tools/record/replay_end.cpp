/*
 * The replay continues while an open script can still be read or any piece in play is moving or
 * vanishing; otherwise it has finished.
 */
#include "tools/record/replay_end.h"

bool replayFinished(const Scene& scene)
{
    FILE* script = scene.moveScript;
    if (script != nullptr && !std::feof(script) && !std::ferror(script))
        return false;
    for (const std::list<Piece*>* pieces : {&scene.whitePieces, &scene.blackPieces})
        for (const Piece* piece : *pieces)
            if (piece->inPlay && (piece->moving || piece->vanishing))
                return false;
    return true;
}
