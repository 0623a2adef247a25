#pragma once

#include "scene/scene.h"

// What a drawing call does besides drawing the object's meshes.
enum DrawFlags : unsigned {
    Textured = 1,      // bind each mesh's texture first
    IncludeBoard = 2,  // drawAll draws the board object first
    Mirrored = 4,      // reflect in the plane y = 0
};

void drawObject(const Piece& piece, unsigned flags);
void drawAll(const Scene& scene, unsigned flags);
