/*
 * Drives the scene update at a fixed tick rate without a window. playToEnd asks replayFinished
 * before each single tick, so it stops right after the first tick that leaves the script exhausted
 * and every piece still. The optional stop callback is asked before every tick.
 */
#include "replay/replay_run.h"

#include <cstdio>

#include "replay/scene_update.h"

void advanceReplay(Scene& scene, float ticksPerSecond, int64_t ticks, StopCheck stop)
{
    for (int64_t i = 0; i < ticks && (stop == nullptr || !stop()); ++i)
        updateScene(scene, ticksPerSecond);
}

bool replayFinished(const Scene& scene)
{
    FILE* script = scene.moveScript;
    // A stream still readable may hold more moves, so the replay is not finished even when every
    // piece stands still.
    if (script != nullptr && !std::feof(script) && !std::ferror(script))
        return false;
    for (const std::list<Piece*>* pieces : {&scene.whitePieces, &scene.blackPieces})
        for (const Piece* piece : *pieces)
            if (piece->inPlay && (piece->moving || piece->vanishing))
                return false;
    return true;
}

int64_t playToEnd(Scene& scene, float ticksPerSecond, int64_t maxTicks, StopCheck stop)
{
    int64_t tick = 0;
    while (tick < maxTicks && !replayFinished(scene) && (stop == nullptr || !stop())) {
        advanceReplay(scene, ticksPerSecond, 1);
        ++tick;
    }
    return tick;
}
