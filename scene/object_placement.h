#pragma once

#include "scene/scene.h"

// How a placed thing is drawn: moved to its position, turned -90 degrees
// about x (models are stored z up), then scaled alike on every axis. The
// drawing's GL calls and the matrix math that bounds what an object covers
// both read this one record, so they cannot drift apart.
struct ObjectPlacement {
    Vector3 position;
    float angleDegrees = 0;
    Vector3 axis;
    float scale = 1;
};

ObjectPlacement objectPlacement(const Piece& piece);

// The placement as one matrix, built as glTranslatef, glRotatef and
// glScalef would build it.
Matrix4 placementMatrix(const ObjectPlacement& placement);
