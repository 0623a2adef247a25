// The two writers on their own: PNG orientation as DevIL reads it back, and
// models the .3ds format cannot hold refused with a reason.
#include "tests/modelgen/generated_set.h"

#include "tools/modelgen/write_3ds.h"
#include "tools/modelgen/write_png.h"

#include <gtest/gtest.h>
#include <lib3ds/material.h>

using namespace modelgen_test;

TEST(ModelgenPngWriter, TopRowOfTheImageIsTheFirstRowDevilReturns)
{
    modelgen::Image image = modelgen::blank_image(8, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x)
            modelgen::set_pixel(image, x, y, {0.0, 0.0, 1.0});
    modelgen::set_pixel(image, 0, 0, {1.0, 0.0, 0.0});
    modelgen::set_pixel(image, 7, 3, {0.0, 1.0, 0.0});
    const std::filesystem::path path = scratch_folder() / "marks.png";
    const modelgen::Outcome outcome = modelgen::write_png(image, path);
    ASSERT_TRUE(outcome.ok) << outcome.error;

    const std::optional<Picture> picture = load_picture(path);
    ASSERT_TRUE(picture.has_value());
    ASSERT_EQ(picture->width, 8);
    ASSERT_EQ(picture->height, 4);
    EXPECT_EQ(picture->rgb[0], 255) << "red mark at the top left";
    EXPECT_EQ(picture->rgb[1], 0);
    const std::size_t last = (3 * 8 + 7) * 3;
    EXPECT_EQ(picture->rgb[last + 1], 255) << "green mark at the bottom right";
    EXPECT_EQ(picture->rgb[last], 0);
}

TEST(ModelgenPngWriter, RefusesBadImagesAndPaths)
{
    modelgen::Image short_of_pixels = modelgen::blank_image(4, 4);
    short_of_pixels.rgb.resize(10);
    const modelgen::Image fine = modelgen::blank_image(2, 2);
    const std::filesystem::path folder = scratch_folder();
    const struct {
        const char* what;
        const modelgen::Image* image;
        std::filesystem::path path;
    } cases[] = {
        {"pixels missing", &short_of_pixels, folder / "short.png"},
        {"empty image", nullptr, folder / "empty.png"},
        {"folder missing", &fine, folder / "no" / "such" / "folder.png"},
    };
    const modelgen::Image empty;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const modelgen::Outcome outcome = modelgen::write_png(c.image ? *c.image : empty, c.path);
        EXPECT_FALSE(outcome.ok);
        EXPECT_NE(outcome.error.find(c.path.filename().string()), std::string::npos) << outcome.error;
        EXPECT_FALSE(std::filesystem::exists(c.path));
    }
}

namespace {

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
    std::unique_ptr<Lib3dsFile, void (*)(Lib3dsFile*)> file(lib3ds_file_load(path.string().c_str()),
                                                            lib3ds_file_free);
    ASSERT_NE(file, nullptr);
    const Lib3dsMesh* mesh = file->meshes;
    ASSERT_NE(mesh, nullptr);
    EXPECT_STREQ(mesh->name, "tri");
    ASSERT_EQ(mesh->points, 3u);
    ASSERT_EQ(mesh->texels, 3u);
    ASSERT_EQ(mesh->faces, 1u);
    EXPECT_EQ(mesh->pointL[1].pos[0], 1.0f);
    EXPECT_EQ(mesh->texelL[2][1], 1.0f);
    EXPECT_EQ(mesh->faceL[0].smoothing, 1u);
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
             m.meshes[0].points.resize(70000);
             m.meshes[0].uvs.resize(70000);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        modelgen::Model model = triangle_model();
        c.spoil(model);
        const std::filesystem::path path = scratch_folder() / "spoilt.3ds";
        const modelgen::Outcome outcome = modelgen::write_3ds(model, path);
        EXPECT_FALSE(outcome.ok);
        EXPECT_NE(outcome.error.find("spoilt.3ds"), std::string::npos) << outcome.error;
        EXPECT_FALSE(std::filesystem::exists(path));
    }
}
