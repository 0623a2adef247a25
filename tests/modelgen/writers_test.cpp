// The .3ds writer on its own: what lib3ds reads back, and models the format
// cannot hold refused with a reason.
#include "tests/modelgen/generated_set.h"

#include "tools/modelgen/write_3ds.h"

#include <gtest/gtest.h>
#include <lib3ds/material.h>

using namespace modelgen_test;

namespace {

// A smallest valid model: one textured material, one mesh of three points each with a uv, and one
// face whose last argument is read back as smoothing group 1. The refusal test breaks it one way
// at a time.
modelgen::Model triangle_model()
{
    modelgen::Model model;
    model.file_name = "triangle.3ds";
    model.materials.push_back({"plain", "plain.png"});
    modelgen::Mesh mesh;
    mesh.name = "tri";
    mesh.material = "plain";
    modelgen::add_point(mesh, {0.0, 0.0, 0.0}, {0.0, 0.0});
    modelgen::add_point(mesh, {1.0, 0.0, 0.0}, {1.0, 0.0});
    modelgen::add_point(mesh, {0.0, 1.0, 0.0}, {0.0, 1.0});
    modelgen::add_face(mesh, 0, 1, 2, 1);
    model.meshes.push_back(mesh);
    return model;
}

}  // namespace

TEST(Modelgen3dsWriter, WritesWhatLib3dsReadsBack)
{
    const std::filesystem::path path = scratch_folder() / "triangle.3ds";
    ASSERT_TRUE(modelgen::write_3ds(triangle_model(), path).ok);
    // lib3ds_file_free as the deleter frees the loaded file even when a later ASSERT returns
    // early.
    std::unique_ptr<Lib3dsFile, void (*)(Lib3dsFile*)> file(lib3ds_file_load(path.string().c_str()),
                                                            lib3ds_file_free);
    ASSERT_NE(file, nullptr);
    const Lib3dsMesh* mesh = file->meshes;
    ASSERT_NE(mesh, nullptr);
    EXPECT_STREQ(mesh->name, "tri");
    ASSERT_EQ(mesh->points, 3u);
    ASSERT_EQ(mesh->texels, 3u);
    ASSERT_EQ(mesh->faces, 1u);
    // Exact float comparisons hold because the values written, 0 and 1, are exact in float.
    EXPECT_EQ(mesh->pointL[1].pos[0], 1.0f);
    // The v coordinate of the third point, set to 1 in triangle_model.
    EXPECT_EQ(mesh->texelL[2][1], 1.0f);
    EXPECT_EQ(mesh->faceL[0].smoothing, 1u);
    // Faces name their material; the file's first material carries the texture file name.
    EXPECT_STREQ(mesh->faceL[0].material, "plain");
    ASSERT_NE(file->materials, nullptr);
    EXPECT_STREQ(file->materials->texture1_map.name, "plain.png");
}

TEST(Modelgen3dsWriter, RefusesWhatTheFormatCannotHold)
{
    const struct {
        const char* what;
        void (*spoil)(modelgen::Model&);
    } cases[] = {
        {"no faces", [](modelgen::Model& m) { m.meshes[0].faces.clear(); }},
        {"texel count differs", [](modelgen::Model& m) { m.meshes[0].uvs.pop_back(); }},
        {"face names a missing point", [](modelgen::Model& m) { m.meshes[0].faces[0].c = 3; }},
        {"mesh name too long", [](modelgen::Model& m) { m.meshes[0].name = std::string(64, 'm'); }},
        {"texture name too long", [](modelgen::Model& m) { m.materials[0].texture = std::string(64, 't'); }},
        {"too many points",
         [](modelgen::Model& m) {
             // 70000 points is more than a 16-bit count can hold; uvs grow with them so only the
             // point count is at fault.
             m.meshes[0].points.resize(70000);
             m.meshes[0].uvs.resize(70000);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh model for each case, so spoilt fields do not carry over.
        modelgen::Model model = triangle_model();
        c.spoil(model);
        const std::filesystem::path path = scratch_folder() / "spoilt.3ds";
        const modelgen::Outcome outcome = modelgen::write_3ds(model, path);
        EXPECT_FALSE(outcome.ok);
        // Each refusal must name the file, and nothing may be left at the path, not even a partial
        // file from an earlier case.
        EXPECT_NE(outcome.error.find("spoilt.3ds"), std::string::npos) << outcome.error;
        EXPECT_FALSE(std::filesystem::exists(path));
    }
}
