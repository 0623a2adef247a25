#pragma once

#include <cstdint>
#include <vector>

#include <lib3ds/file.h>

// Flat triples, one per uploaded mesh: texture name, buffer name, face count.
using MeshList = std::vector<uint32_t>;

struct Model {
    Lib3dsFile* file = nullptr;  // kept for the life of the program
    MeshList meshes;
};

// Interleaved vertex layout of every mesh buffer: position, normal,
// texture coordinate (u, 1 - v, 0), 9 floats, three vertices per face.
inline constexpr int FLOATS_PER_VERTEX = 9;
inline constexpr int VERTEX_STRIDE = FLOATS_PER_VERTEX * sizeof(float);
