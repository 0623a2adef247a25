// Test support: the model set generated once per test run (under CTest, by
// the fixture test ModelgenSet) or else once per test process into a
// temporary folder, and helpers to read it back the way the viewer does.
#pragma once

#include "tools/modelgen/vec.h"

#include <lib3ds/file.h>
#include <lib3ds/mesh.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace modelgen_test {

using modelgen::Vec2;
using modelgen::Vec3;

const std::vector<std::string>& model_file_names();
const std::vector<std::string>& piece_file_names();

// A fresh, empty folder that is removed when the test process ends.
std::filesystem::path scratch_folder();

// Where the set was generated; generation failing fails the calling test (the
// fixture test under CTest).
const std::filesystem::path& generated_folder();

// The named file from the generated folder, loaded with lib3ds_file_load
// (null if it does not load). Owned by the cache.
Lib3dsFile* loaded(const std::string& file_name);

// Runs `check` on each named file, loaded, under a trace naming it; a file
// that does not load fails without reaching `check`.
void for_each_file(const std::vector<std::string>& file_names,
                   const std::function<void(const std::string&, Lib3dsFile*)>& check);

std::vector<Lib3dsMesh*> meshes_of(Lib3dsFile* file);
Lib3dsMesh* mesh_named(Lib3dsFile* file, const std::string& name);

Vec3 point_of(const Lib3dsMesh* mesh, std::uint32_t index);
Vec3 face_normal(const Lib3dsMesh* mesh, const Lib3dsFace& face);

// An RGB image loaded with DevIL's default settings: row 0 first as handed
// back by ilGetData.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;
};

std::optional<Picture> load_picture(const std::filesystem::path& path);

// Mean colour (0..1) of a small window around the texel the viewer samples
// for texture coordinate (u, v): it reads image row (1 - v) * height.
Vec3 sample(const Picture& picture, double u, double v, int radius = 2);

// Texture coordinate a mesh gives to a point lying on one of its faces,
// interpolated across that face; empty if no face holds the point.
std::optional<Vec2> texel_at(const Lib3dsMesh* mesh, Vec3 point);

// The picture a mesh's material names, from the generated folder.
std::optional<Picture> picture_of(Lib3dsFile* file, const Lib3dsMesh* mesh);

double luminance(Vec3 colour);

}  // namespace modelgen_test
