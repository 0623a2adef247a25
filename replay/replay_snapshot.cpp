/*
 * Records each piece's pointer with a copy of its full state, and the orbit camera, then writes
 * the copies back through those pointers, so the scene must still own the same pieces when
 * restoring. Restoring also drops the pending move and capture, recomputes the camera matrices and
 * reopens the script from memory.
 */
#include "replay/replay_snapshot.h"

#include "replay/script_text.h"
#include "scene/camera_matrices.h"
#include "scene/matrices.h"

ReplaySnapshot takeReplaySnapshot(const Scene& scene)
{
    ReplaySnapshot snapshot;
    for (const std::list<Piece*>* pieces : {&scene.whitePieces, &scene.blackPieces})
        for (Piece* piece : *pieces)
            snapshot.pieces.emplace_back(piece, *piece);
    if (scene.camera != nullptr)
        snapshot.camera = *scene.camera;
    return snapshot;
}

bool restoreReplaySnapshot(Scene& scene, const ReplaySnapshot& snapshot, const std::string& scriptText)
{
    for (const auto& [piece, state] : snapshot.pieces)
        *piece = state;
    if (scene.camera != nullptr) {
        *scene.camera = snapshot.camera;
        updateCameraMatrices(scene);
    }
    scene.mover = nullptr;
    scene.capturedPiece = nullptr;
    if (scene.moveScript != nullptr)
        std::fclose(scene.moveScript);
    scene.moveScript = openScriptText(scriptText);
    return scene.moveScript != nullptr;
}
