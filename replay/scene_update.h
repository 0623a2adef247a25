#pragma once

#include "scene/scene.h"

// One update tick at `ticksPerSecond` ticks a second (the viewer runs one a
// frame, the recorder and the player a steady rate): turns the camera, steps
// every piece, starts captures, and reads the next move when nothing moved.
// The rate is kept in the scene as the frame rate the viewer shows.
void updateScene(Scene& scene, float ticksPerSecond);

// How fast a taken piece shrinks away: scale lost per second.
inline constexpr float VANISH_RATE = 0.5f;

// Advances one piece; 1 when it was moving on this tick (arrival included).
int stepPiece(Piece& piece, float ticksPerSecond);

float vectorLength(float x, float y, float z);
Vector3 normalize(Vector3 v);
