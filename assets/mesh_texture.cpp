/*
 * Gives the first texture map name of the material on a mesh's first face, or null when the mesh
 * has no faces, that face names no material, or the material is missing or has no texture.
 */
#include "assets/mesh_texture.h"

#include <lib3ds/material.h>

const char* meshTextureName(Lib3dsFile* file, const Lib3dsMesh& mesh)
{
    if (mesh.faces == 0 || mesh.faceL == nullptr || mesh.faceL[0].material[0] == '\0')
        return nullptr;
    const Lib3dsMaterial* material = lib3ds_file_material_by_name(file, mesh.faceL[0].material);
    if (material == nullptr || material->texture1_map.name[0] == '\0')
        return nullptr;
    return material->texture1_map.name;
}
