#pragma once

#include <lib3ds/file.h>
#include <lib3ds/mesh.h>

// The image a mesh is drawn with: the texture map of its first face's
// material. nullptr when the mesh has no faces, that face no material, or
// the material no texture map.
const char* meshTextureName(Lib3dsFile* file, const Lib3dsMesh& mesh);
