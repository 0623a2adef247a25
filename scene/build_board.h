#pragma once

#include <functional>

#include "scene/scene.h"

// The size every piece is drawn at, its model's units scaled by it.
inline constexpr float PIECE_SCALE = 1.2f;

// Loads one model file; never returns on failure (the process ends).
using ModelLoader = std::function<Model*(const char* path)>;

// Fills an empty scene: piece lists, orbit camera, the fourteen models,
// the 32 pieces on their starting squares, the board and the sky box.
void buildBoard(Scene& scene, const ModelLoader& loadModel);
