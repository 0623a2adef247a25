#include "replay/headless_replay.h"

#include <map>

#include "replay/replay_run.h"
#include "replay/script_text.h"
#include "scene/build_board.h"

namespace {

// One distinct address per model file stands in for the model.
std::map<std::string, char>& standInModels()
{
    static std::map<std::string, char> models;
    return models;
}

Model* standInModel(const char* path)
{
    // operator[] inserts the path on first use, and std::map nodes never move, so the address
    // stays valid for the rest of the process.
    return reinterpret_cast<Model*>(&standInModels()[path]);
}

}  // namespace

HeadlessReplay::HeadlessReplay(FILE* script)
{
    buildBoard(scene, standInModel);
    // A one-by-one window gives the camera matrices an aspect of 1.
    scene.windowWidth = 1;
    scene.windowHeight = 1;
    scene.moveScript = script;
}

HeadlessReplay::HeadlessReplay(const std::string& scriptText) : HeadlessReplay(openScriptText(scriptText)) {}

HeadlessReplay::~HeadlessReplay()
{
    if (scene.moveScript != nullptr)
        std::fclose(scene.moveScript);
    for (const std::list<Piece*>* pieces : {&scene.whitePieces, &scene.blackPieces})
        for (Piece* piece : *pieces)
            delete piece;
    delete scene.board;
    delete scene.skyBox;
    delete scene.camera;
}

std::optional<std::string> standInModelPath(const Model* model)
{
    for (const auto& [path, standIn] : standInModels())
        if (reinterpret_cast<const Model*>(&standIn) == model)
            return path;
    return std::nullopt;
}

std::optional<int64_t> replayLengthInTicks(const std::string& scriptText, float ticksPerSecond, int64_t maxTicks)
{
    HeadlessReplay replay(scriptText);
    const int64_t ticks = playToEnd(replay.scene, ticksPerSecond, maxTicks);
    return replayFinished(replay.scene) ? std::optional<int64_t>(ticks) : std::nullopt;
}
