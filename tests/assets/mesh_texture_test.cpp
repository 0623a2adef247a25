/*
 * Checks meshTextureName, which picks a mesh's image from the material of its first face: that
 * material must be in the file and name a non-empty texture map, and otherwise nothing is
 * returned. One file holds three materials, and each case adds one more mesh to it under its own
 * name, so meshes from earlier cases stay in the file.
 */
#include <gtest/gtest.h>

#include <lib3ds/file.h>
#include <lib3ds/material.h>
#include <lib3ds/mesh.h>

#include <cstring>
#include <memory>
#include <string>

#include "assets/mesh_texture.h"

namespace {

using FilePtr = std::unique_ptr<Lib3dsFile, void (*)(Lib3dsFile*)>;

void addMaterial(Lib3dsFile* file, const char* name, const char* texture)
{
    Lib3dsMaterial* material = lib3ds_material_new();
    std::strncpy(material->name, name, 63);
    std::strncpy(material->texture1_map.name, texture, 63);
    lib3ds_file_insert_material(file, material);
}

// A mesh of two faces, each with its own material name.
Lib3dsMesh* addMesh(Lib3dsFile* file, const char* name, int faces, const char* first, const char* second)
{
    Lib3dsMesh* mesh = lib3ds_mesh_new(name);
    lib3ds_mesh_new_face_list(mesh, static_cast<Lib3dsDword>(faces));
    // The second name is used only when the mesh has two faces, so one-face cases ignore it.
    if (faces > 0)
        std::strncpy(mesh->faceL[0].material, first, 63);
    if (faces > 1)
        std::strncpy(mesh->faceL[1].material, second, 63);
    lib3ds_file_insert_mesh(file, mesh);
    return mesh;
}

}  // namespace

TEST(MeshTextureTest, TheFirstFacesMaterialNamesTheImage)
{
    FilePtr file(lib3ds_file_new(), lib3ds_file_free);
    addMaterial(file.get(), "wood", "ivory.png");
    addMaterial(file.get(), "stone", "ebony.png");
    addMaterial(file.get(), "plain", "");
    const struct {
        const char* mesh;
        int faces;
        const char* first;
        const char* second;
        const char* image;  // nullptr: none
    } cases[] = {
        {"textured", 2, "wood", "stone", "ivory.png"},
        {"second face textured only", 2, "plain", "wood", nullptr},
        {"material without a map", 1, "plain", "", nullptr},
        {"no material", 1, "", "", nullptr},
        {"material not in the file", 1, "glass", "", nullptr},
        {"no faces", 0, "", "", nullptr},
    };
    // Only the first face counts: the second case gives its second face a textured material and
    // still expects nothing.
    for (const auto& c : cases) {
        const Lib3dsMesh* mesh = addMesh(file.get(), c.mesh, c.faces, c.first, c.second);
        // The result is a pointer or nullptr; a non-null one is compared as text, and a missing
        // one prints as (none) instead of building a string from a null pointer.
        const char* found = meshTextureName(file.get(), *mesh);
        if (c.image == nullptr)
            EXPECT_EQ(found, nullptr) << c.mesh;
        else
            EXPECT_EQ(std::string(found != nullptr ? found : "(none)"), c.image) << c.mesh;
    }
}
