#pragma once

#include <cstddef>
#include <string>

// The outcome of checking a .3ds file before lib3ds reads it.
struct Check3dsResult {
    bool ok;
    std::string reason;  // empty when ok, else the first fault found, e.g. "mesh 'Pawn': face 12 names point 400 of 300"
};

// The largest .3ds file accepted.
inline constexpr std::size_t kMax3dsFileBytes = 64u << 20;

// lib3ds 1.3 trusts every length, count and index in a file: a bad one makes
// it loop forever, read past a chunk or write past its own arrays. This walks
// the chunks lib3ds reads, the way it reads them, and accepts only files it can
// load safely, including lib3ds_mesh_calculate_normals on each mesh.
Check3dsResult check3dsBytes(const unsigned char* data, std::size_t size);

// Reads the file (at most kMax3dsFileBytes) and checks its bytes; a file that
// cannot be read is not ok.
Check3dsResult check3dsFile(const char* path);
