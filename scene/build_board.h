#pragma once

#include <functional>

#include "scene/scene.h"

// Loads one model file; never returns on failure (the process ends).
using ModelLoader = std::function<Model*(const char* path)>;

// Fills an empty scene: piece lists, orbit camera, the fourteen models,
// the 32 pieces on their starting squares, the board and the sky box.
void buildBoard(Scene& scene, const ModelLoader& loadModel);
