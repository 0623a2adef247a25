#pragma once

#include "scene/scene.h"

// One update tick at the given rate: turns the camera, steps every piece,
// starts captures, and reads the next move when nothing moved.
void updateScene(Scene& scene, float framesPerSecond);

// Advances one piece; 1 when it was moving on this tick (arrival included).
int stepPiece(Piece& piece, float framesPerSecond);

float vectorLength(float x, float y, float z);
Vector3 normalize(Vector3 v);
