#pragma once

#include "scene/scene.h"

// Width and height of the shadow depth texture and of the shadow pass.
inline constexpr int SHADOW_MAP_SIZE = 2048;

// Opens the move script, builds the board, sets the render defaults, creates
// the shadow-map target and computes the light matrices. 0 on success, 1 when
// the shadow framebuffer is incomplete.
int setupScene(Scene& scene);
