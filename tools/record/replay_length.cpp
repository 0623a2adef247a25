/*
 * Replays a script on a board built from per-path addresses, counting updateScene ticks until
 * replayFinished holds or maxTicks is reached, then closes the script and frees the pieces, board,
 * sky box and camera.
 */
#include "tools/record/replay_length.h"

#include <cstdio>
#include <map>
#include <string>

#include "scene/build_board.h"
#include "tools/record/replay_end.h"
#include "replay/scene_update.h"

namespace {

// The replay only moves pieces about; one distinct address per model file
// stands in for the model.
Model* standInModel(const char* path)
{
    // Map nodes keep their addresses as entries are added, so each path gets the same distinct
    // pointer on every call.
    static std::map<std::string, char> models;
    return reinterpret_cast<Model*>(&models[path]);
}

void freeBoard(Scene& scene)
{
    for (const std::list<Piece*>* pieces : {&scene.whitePieces, &scene.blackPieces})
        for (Piece* piece : *pieces)
            delete piece;
    delete scene.board;
    delete scene.skyBox;
    delete scene.camera;
}

}  // namespace

std::optional<int64_t> replayLengthInTicks(const char* scriptPath, float ticksPerSecond, int64_t maxTicks)
{
    Scene scene;
    buildBoard(scene, standInModel);
    scene.windowWidth = 1;
    scene.windowHeight = 1;
    scene.moveScript = std::fopen(scriptPath, "r");
    int64_t tick = 0;
    // The check comes before each tick, so a replay finished from the start counts 0 ticks.
    while (!replayFinished(scene) && tick < maxTicks) {
        updateScene(scene, ticksPerSecond);
        ++tick;
    }
    // Checked again because the loop may have stopped at maxTicks. A replay that finished on
    // exactly the last tick still returns its count.
    const bool finished = replayFinished(scene);
    // A script that failed to open stays null, which replayFinished treats as nothing more to
    // read.
    if (scene.moveScript != nullptr)
        std::fclose(scene.moveScript);
    freeBoard(scene);
    return finished ? std::optional<int64_t>(tick) : std::nullopt;
}
