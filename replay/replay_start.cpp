/*
 * Captures each piece's state and the camera before play, and resets a scene to them by writing
 * through the stored piece pointers, so those pieces must outlive the capture. The reset
 * recomputes the camera matrices, drops any move in progress and reopens the script from memory,
 * returning false when no stream was made.
 */
#include "replay/replay_start.h"

#include "replay/script_text.h"
#include "scene/matrices.h"

ReplayStart captureReplayStart(const Scene& scene)
{
    ReplayStart start;
    for (const std::list<Piece*>* pieces : {&scene.whitePieces, &scene.blackPieces})
        for (Piece* piece : *pieces)
            start.pieces.emplace_back(piece, *piece);
    if (scene.camera != nullptr)
        start.camera = *scene.camera;
    return start;
}

bool resetReplay(Scene& scene, const ReplayStart& start, const std::string& scriptText)
{
    for (const auto& [piece, state] : start.pieces)
        *piece = state;
    if (scene.camera != nullptr) {
        *scene.camera = start.camera;
        updateCameraMatrices(scene);
    }
    scene.mover = nullptr;
    scene.capturedPiece = nullptr;
    if (scene.moveScript != nullptr)
        std::fclose(scene.moveScript);
    scene.moveScript = openScriptText(scriptText);
    return scene.moveScript != nullptr;
}
