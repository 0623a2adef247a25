// Every generated file loads back with lib3ds and holds what the viewer
// relies on: textured meshes with one texel per point and sound indices.
#include "tests/modelgen/generated_set.h"

#include <gtest/gtest.h>
#include <lib3ds/material.h>

#include <algorithm>
#include <cmath>
#include <set>

using namespace modelgen_test;

// Only entries ending in .3ds are collected, so the textures beside the models do not count;
// comparing two sets fails both on a missing model and on an extra one.
TEST(ModelgenFiles, FolderHoldsExactlyTheFourteenModels)
{
    std::set<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(generated_folder()))
        if (entry.path().extension() == ".3ds")
            found.insert(entry.path().filename().string());
    const std::set<std::string> expected(model_file_names().begin(), model_file_names().end());
    EXPECT_EQ(found, expected);
}

TEST(ModelgenFiles, MeshesAreWellFormed)
{
    for_each_file(model_file_names(), [](const std::string&, Lib3dsFile* file) {
        // An ASSERT inside the lambda returns from the lambda alone, so a failing file stops its
        // own checks and for_each_file goes on to the next file.
        ASSERT_FALSE(meshes_of(file).empty());
        std::set<std::string> names;
        for (const Lib3dsMesh* mesh : meshes_of(file)) {
            SCOPED_TRACE(mesh->name);
            // insert(...).second is false when the name was already in the set, so the second mesh
            // to reuse a name is the one reported.
            EXPECT_TRUE(names.insert(mesh->name).second) << "mesh names repeat";
            ASSERT_GT(mesh->faces, 0u);
            ASSERT_GT(mesh->points, 0u);
            // One texel per point lets texelL be read with the same index as pointL, which the
            // loop below does for texelL[p].
            ASSERT_EQ(mesh->texels, mesh->points);
            for (Lib3dsDword p = 0; p < mesh->points; ++p) {
                for (int k = 0; k < 3; ++k)
                    ASSERT_TRUE(std::isfinite(mesh->pointL[p].pos[k])) << "point " << p;
                ASSERT_TRUE(std::isfinite(mesh->texelL[p][0]) && std::isfinite(mesh->texelL[p][1]));
            }
            // Every corner index of every face must name an existing point; the counting and
            // normal tests below index per-point data with these values.
            for (Lib3dsDword f = 0; f < mesh->faces; ++f)
                for (Lib3dsWord index : mesh->faceL[f].points)
                    ASSERT_LT(index, mesh->points) << "face " << f;
        }
    });
}

// The viewer takes the whole mesh's material from its first face.
TEST(ModelgenFiles, EachMeshHasOneTexturedMaterial)
{
    for_each_file(model_file_names(), [](const std::string&, Lib3dsFile* file) {
        for (Lib3dsMesh* mesh : meshes_of(file)) {
            SCOPED_TRACE(mesh->name);
            ASSERT_GT(mesh->faces, 0u);
            // The face's material is copied into a std::string, so the comparison below is by text
            // rather than by array address.
            const std::string material_name = mesh->faceL[0].material;
            for (Lib3dsDword f = 1; f < mesh->faces; ++f)
                ASSERT_EQ(material_name, mesh->faceL[f].material) << "face " << f;
            // The lookup is by name and yields null when the file has no material of that name,
            // which the next line turns into a failure.
            const Lib3dsMaterial* material = lib3ds_file_material_by_name(file, material_name.c_str());
            ASSERT_NE(material, nullptr) << "material " << material_name << " is missing";
            const std::string texture = material->texture1_map.name;
            ASSERT_FALSE(texture.empty());
            EXPECT_LT(texture.size(), 64u);
            EXPECT_TRUE(std::none_of(texture.begin(), texture.end(), [](char c) { return std::isupper(c); }));
            EXPECT_EQ(std::filesystem::path(texture).extension(), ".png");
            // The texture name is resolved against the generated folder, the same folder the model
            // was loaded from.
            const std::optional<Picture> picture = load_picture(generated_folder() / texture);
            ASSERT_TRUE(picture.has_value()) << texture << " does not load";
            EXPECT_GT(picture->width, 0);
            EXPECT_GT(picture->height, 0);
        }
    });
}

// lib3ds_mesh_calculate_normals keeps at most 128 distinct normals per point.
TEST(ModelgenFiles, NoPointIsSharedByTooManySmoothedFaces)
{
    for_each_file(model_file_names(), [](const std::string&, Lib3dsFile* file) {
        for (const Lib3dsMesh* mesh : meshes_of(file)) {
            // For each point, this counts the faces with a non-zero smoothing group that use it. A
            // point at the hub of a fan of 130 smoothed triangles would reach 130 and fail.
            std::vector<int> smoothed(mesh->points, 0);
            for (Lib3dsDword f = 0; f < mesh->faces; ++f)
                if (mesh->faceL[f].smoothing != 0)
                    for (Lib3dsWord index : mesh->faceL[f].points)
                        ++smoothed[index];
            EXPECT_LT(*std::max_element(smoothed.begin(), smoothed.end()), 128) << mesh->name;
        }
    });
}

// Normals as the viewer computes them: finite and on the face's side, so
// smoothing never blends across a fold.
TEST(ModelgenFiles, ComputedNormalsAreSound)
{
    for_each_file(model_file_names(), [](const std::string&, Lib3dsFile* file) {
        for (Lib3dsMesh* mesh : meshes_of(file)) {
            // The library writes one normal per face corner, face by face, so corner k of face f
            // is normals[3 * f + k].
            std::vector<Lib3dsVector> normals(3 * mesh->faces);
            lib3ds_mesh_calculate_normals(mesh, normals.data());
            for (Lib3dsDword f = 0; f < mesh->faces; ++f) {
                const Vec3 face = face_normal(mesh, mesh->faceL[f]);
                for (int k = 0; k < 3; ++k) {
                    const float* n = normals[3 * f + k];
                    const Vec3 vertex{n[0], n[1], n[2]};
                    ASSERT_TRUE(std::isfinite(vertex.x) && std::isfinite(vertex.y) && std::isfinite(vertex.z));
                    // cos 60 degrees is 0.5. For unit-length vectors, a dot product above 0.5
                    // means the corner's normal lies within 60 degrees of its face's normal.
                    ASSERT_GT(modelgen::dot(vertex, face), std::cos(60.0 * modelgen::pi / 180.0))
                        << mesh->name << " face " << f << " corner " << k;
                }
            }
        }
    });
}
