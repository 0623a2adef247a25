#pragma once

#include <cstdint>

#include "scene/scene.h"

// Finding pieces on a replayed board, for the tests that follow one.

// More update ticks than any test's replay needs to finish.
constexpr int64_t MANY_TICKS = 1000000;

Piece* pieceOn(const Scene& scene, const char* square);  // the in-play piece standing there, "e4"
Piece* whitePiece(const Scene& scene, int index);         // in the order the board set them up
Piece* blackPiece(const Scene& scene, int index);
