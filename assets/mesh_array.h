#pragma once

#include <vector>

#include <lib3ds/mesh.h>

// The drawable part of a mesh: the interleaved vertex array and its face count.
struct MeshArray {
    std::vector<float> vertices;
    int faces = 0;
};

// Builds the interleaved array of one mesh, computing its normals with
// lib3ds. Faces that cannot be drawn (a point index past the point list, a
// non-finite coordinate) are left out; points without a texture coordinate
// get (0, 0). The mesh is read, never changed.
MeshArray buildMeshArray(Lib3dsMesh& mesh);
