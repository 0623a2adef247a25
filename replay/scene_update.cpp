/*
 * Advances the replay one tick: the camera turns by its yaw rate, every piece steps toward its
 * target or shrinks away, and the next script entry is read only on a tick where no piece moved. A
 * capture starts once the mover comes within 4 units of the taken piece, which then vanishes until
 * its scale drops below zero and it leaves play.
 */
#include "replay/scene_update.h"

#include <cmath>

#include "scene/camera_matrices.h"
#include "scene/matrices.h"
#include "replay/move_reader.h"

float vectorLength(float x, float y, float z)
{
    // Each square in single precision, their sum rounded once.
    const float xx = x * x;
    const float yy = y * y;
    const float zz = z * z;
    const auto sum = static_cast<float>(static_cast<double>(xx) + yy + zz);
    return std::sqrt(sum);
}

Vector3 normalize(Vector3 v)
{
    const float length = vectorLength(v.x, v.y, v.z);
    return {v.x / length, v.y / length, v.z / length};
}

int stepPiece(Piece& piece, float ticksPerSecond)
{
    if (piece.vanishing) {
        piece.scale = piece.scale - VANISH_RATE / ticksPerSecond;
        // Example: at 60 ticks a second a piece of scale 1.2 loses 0.5/60 a tick and leaves play
        // after about 144 ticks.
        if (piece.scale < 0) {
            piece.inPlay = false;
            piece.vanishing = false;
        }
        // A vanishing piece returns 0, so its shrinking never holds back the reading of the next
        // move.
        return 0;
    }
    if (!piece.moving || !piece.inPlay)
        return 0;

    const Vector3 d = {piece.target.x - piece.position.x, piece.target.y - piece.position.y,
                       piece.target.z - piece.position.z};
    const float distance = vectorLength(d.x, d.y, d.z);
    // At very low tick rates one step can jump across the arrival zone; a
    // step that would reach or pass the target arrives instead of hopping.
    const float step = 1.0f / ticksPerSecond;
    // Example: at 2 ticks a second a step is 0.5 units, so a piece 0.4 units away lands on its
    // target now rather than overshooting it.
    if (distance < 0.1f || step >= distance) {
        piece.position = piece.target;
        piece.moving = false;
        // A promotion shows only on arrival: the piece keeps its old model while it travels.
        if (piece.promotionModel != nullptr) {
            piece.model = piece.promotionModel;
            piece.promotionModel = nullptr;
        }
        return 1;
    }
    const Vector3 direction = normalize(d);
    piece.position.x += direction.x / ticksPerSecond;
    piece.position.y += direction.y / ticksPerSecond;
    piece.position.z += direction.z / ticksPerSecond;
    return 1;
}

void updateScene(Scene& scene, float ticksPerSecond)
{
    scene.framesPerSecond = ticksPerSecond;
    scene.camera->yaw += scene.camera->yawRate / ticksPerSecond;
    updateCameraMatrices(scene);

    bool moved = false;
    for (Piece* piece : scene.whitePieces)
        moved = stepPiece(*piece, ticksPerSecond) == 1 || moved;
    for (Piece* piece : scene.blackPieces)
        moved = stepPiece(*piece, ticksPerSecond) == 1 || moved;

    // Moves therefore play one at a time: a new entry is scanned only once every piece has
    // arrived.
    if (!moved) {
        readNextMove(scene);
        return;
    }
    // readNextMove keeps a mover only when a piece stood on the destination square, so both being
    // set means a capture is pending.
    if (scene.capturedPiece != nullptr && scene.mover != nullptr) {
        const Vector3& a = scene.mover->position;
        const Vector3& b = scene.capturedPiece->position;
        if (vectorLength(a.x - b.x, a.y - b.y, a.z - b.z) < 4.0f) {
            scene.capturedPiece->vanishing = true;
            scene.mover = nullptr;
            scene.capturedPiece = nullptr;
        }
    }
}
