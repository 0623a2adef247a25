/*
 * Shared support for the model-set tests: it finds or generates the model set, loads and caches
 * its 3ds files, walks their meshes, and reads their textures. generated_folder runs the generator
 * at most once per process, unless TOVARUNE_GENERATED_SET names a set already made. loaded,
 * texel_at, picture_of and sample then form the path from a model point to a colour: a point maps
 * to texture coordinates on a face, the face's material names an image decoded once through DevIL,
 * and the image is averaged around those coordinates. Scratch folders made here are deleted when
 * the process's statics are destroyed.
 */
#include "tests/modelgen/generated_set.h"

#include "tools/modelgen/model_set.h"

#include <IL/il.h>
#include <gtest/gtest.h>
#include <lib3ds/material.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>

namespace modelgen_test {

namespace {

// Folders are removed at static destruction, and errors are ignored so that exit cannot throw.
struct Scratch {
    std::vector<std::filesystem::path> folders;
    ~Scratch()
    {
        std::error_code ignored;
        for (const auto& folder : folders)
            std::filesystem::remove_all(folder, ignored);
    }
};

Scratch& scratch()
{
    // Built on first use, so folders made by any early call are still recorded.
    static Scratch s;
    return s;
}

struct FileCache {
    // The deleter is lib3ds_file_free. A failed load stores a null pointer, which stays cached, so
    // later calls return null without retrying.
    std::map<std::string, std::unique_ptr<Lib3dsFile, void (*)(Lib3dsFile*)>> files;
};

FileCache& cache()
{
    static FileCache c;
    return c;
}

void start_devil()
{
    // A function-local static runs ilInit exactly once, even when called from several threads.
    static const bool started = [] {
        ilInit();
        return true;
    }();
    (void)started;
}

}  // namespace

const std::vector<std::string>& model_file_names()
{
    static const std::vector<std::string> names = [] {
        // The board and skybox come first, followed by the twelve piece files.
        std::vector<std::string> all{"chessboard.3ds", "skybox.3ds"};
        for (const std::string& piece : piece_file_names())
            all.push_back(piece);
        return all;
    }();
    return names;
}

const std::vector<std::string>& piece_file_names()
{
    static const std::vector<std::string> names{
        "b_pawn.3ds",   "w_pawn.3ds",   "b_castle.3ds", "w_castle.3ds", "b_knight.3ds", "w_knight.3ds",
        "b_bishop.3ds", "w_bishop.3ds", "b_king.3ds",   "w_king.3ds",   "b_queen.3ds",  "w_queen.3ds"};
    return names;
}

std::filesystem::path scratch_folder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "tovarune-modelgen-XXXXXX").string();
    // mkdtemp fills in the XXXXXX part of the writable string in place and creates the folder;
    // failure throws.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a temporary folder");
    scratch().folders.emplace_back(pattern);
    return pattern;
}

const std::filesystem::path& generated_folder()
{
    // CTest hands every case the one set its fixture test generated for the
    // run; a process started by hand generates its own.
    static const std::filesystem::path folder = [] {
        // An empty variable counts as unset.
        if (const char* shared = std::getenv("TOVARUNE_GENERATED_SET"); shared != nullptr && *shared != '\0')
            return std::filesystem::path(shared);
        const std::filesystem::path out = scratch_folder() / "models";
        const modelgen::Outcome outcome = modelgen::generate_model_set(out);
        // EXPECT rather than ASSERT, since this is inside a lambda returning a path. A failed
        // generation still returns the folder, and the loads from it then give null.
        EXPECT_TRUE(outcome.ok) << outcome.error;
        return out;
    }();
    return folder;
}

Lib3dsFile* loaded(const std::string& file_name)
{
    // The first miss for any file triggers generated_folder, and with it possibly the whole
    // generation.
    auto found = cache().files.find(file_name);
    if (found == cache().files.end()) {
        const std::string path = (generated_folder() / file_name).string();
        found = cache()
                    .files.emplace(file_name, std::unique_ptr<Lib3dsFile, void (*)(Lib3dsFile*)>(
                                                  lib3ds_file_load(path.c_str()), lib3ds_file_free))
                    .first;
    }
    return found->second.get();
}

void for_each_file(const std::vector<std::string>& file_names,
                   const std::function<void(const std::string&, Lib3dsFile*)>& check)
{
    for (const std::string& name : file_names) {
        SCOPED_TRACE(name);
        Lib3dsFile* file = loaded(name);
        // A file that fails to load is reported and skipped, so the other files are still checked.
        EXPECT_NE(file, nullptr) << name << " does not load";
        if (file)
            check(name, file);
    }
}

std::vector<Lib3dsMesh*> meshes_of(Lib3dsFile* file)
{
    std::vector<Lib3dsMesh*> meshes;
    // A null file gives an empty list.
    for (Lib3dsMesh* mesh = file ? file->meshes : nullptr; mesh; mesh = mesh->next)
        meshes.push_back(mesh);
    return meshes;
}

Lib3dsMesh* mesh_named(Lib3dsFile* file, const std::string& name)
{
    for (Lib3dsMesh* mesh : meshes_of(file))
        if (name == mesh->name)
            return mesh;
    return nullptr;
}

Vec3 point_of(const Lib3dsMesh* mesh, std::uint32_t index)
{
    const float* p = mesh->pointL[index].pos;
    return {p[0], p[1], p[2]};
}

Vec3 face_normal(const Lib3dsMesh* mesh, const Lib3dsFace& face)
{
    const Vec3 a = point_of(mesh, face.points[0]);
    const Vec3 b = point_of(mesh, face.points[1]);
    const Vec3 c = point_of(mesh, face.points[2]);
    // The normal follows the winding a, b, c by the right-hand rule.
    return modelgen::normalize(modelgen::cross(b - a, c - a));
}

std::optional<Picture> load_picture(const std::filesystem::path& path)
{
    start_devil();
    ILuint id = 0;
    ilGenImages(1, &id);
    ilBindImage(id);
    std::optional<Picture> picture;
    // The image is converted to 8-bit RGB, so the copy below is exactly width*height*3 bytes. A
    // load or conversion failure returns nullopt, and the image is deleted on both paths.
    if (ilLoadImage(path.string().c_str()) && ilConvertImage(IL_RGB, IL_UNSIGNED_BYTE)) {
        Picture p;
        p.width = ilGetInteger(IL_IMAGE_WIDTH);
        p.height = ilGetInteger(IL_IMAGE_HEIGHT);
        const ILubyte* data = ilGetData();
        p.rgb.assign(data, data + static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.height) * 3);
        picture = std::move(p);
    }
    ilDeleteImages(1, &id);
    return picture;
}

Vec3 sample(const Picture& picture, double u, double v, int radius)
{
    // u runs left to right and v bottom to top: for height 100 and v 0.25, y = floor(0.75*100) =
    // 75. Coordinates outside [0,1] clamp to the edge pixel.
    const int x = std::clamp(static_cast<int>(std::floor(u * picture.width)), 0, picture.width - 1);
    const int y = std::clamp(static_cast<int>(std::floor((1.0 - v) * picture.height)), 0, picture.height - 1);
    Vec3 sum;
    int count = 0;
    // The result averages a (2*radius+1) square of pixels, 169 for radius 6, with edge pixels
    // repeated where the box leaves the image. Each channel lies in [0,1].
    for (int dy = -radius; dy <= radius; ++dy) {
        for (int dx = -radius; dx <= radius; ++dx) {
            const int px = std::clamp(x + dx, 0, picture.width - 1);
            const int py = std::clamp(y + dy, 0, picture.height - 1);
            const std::size_t at = (static_cast<std::size_t>(py) * static_cast<std::size_t>(picture.width) +
                                    static_cast<std::size_t>(px)) * 3;
            sum = sum + Vec3{picture.rgb[at] / 255.0, picture.rgb[at + 1] / 255.0, picture.rgb[at + 2] / 255.0};
            ++count;
        }
    }
    return sum * (1.0 / count);
}

std::optional<Vec2> texel_at(const Lib3dsMesh* mesh, Vec3 point)
{
    for (Lib3dsDword f = 0; f < mesh->faces; ++f) {
        const Lib3dsFace& face = mesh->faceL[f];
        const Vec3 a = point_of(mesh, face.points[0]);
        const Vec3 b = point_of(mesh, face.points[1]);
        const Vec3 c = point_of(mesh, face.points[2]);
        const Vec3 n = modelgen::cross(b - a, c - a);
        const double area = modelgen::dot(n, n);
        // Skips degenerate faces and faces whose plane lies more than 1e-4 from the point.
        if (area <= 0.0 || std::abs(modelgen::dot(point - a, modelgen::normalize(n))) > 1e-4)
            continue;
        // Barycentric weights: each is a sub-triangle's area over the whole area, signed along n.
        // At point = a, wa is 1 and wb is 0.
        const double wa = modelgen::dot(modelgen::cross(c - b, point - b), n) / area;
        const double wb = modelgen::dot(modelgen::cross(a - c, point - c), n) / area;
        const double wc = 1.0 - wa - wb;
        // The small negative tolerance lets points on an edge count; the first face found wins.
        if (wa < -1e-6 || wb < -1e-6 || wc < -1e-6)
            continue;
        const float* ta = mesh->texelL[face.points[0]];
        const float* tb = mesh->texelL[face.points[1]];
        const float* tc = mesh->texelL[face.points[2]];
        // The texture coordinates of the three corners are blended with the same weights.
        return Vec2{wa * ta[0] + wb * tb[0] + wc * tc[0], wa * ta[1] + wb * tb[1] + wc * tc[1]};
    }
    return std::nullopt;
}

std::optional<Picture> picture_of(Lib3dsFile* file, const Lib3dsMesh* mesh)
{
    if (mesh->faces == 0)
        return std::nullopt;
    // The material is taken from the first face only.
    const Lib3dsMaterial* material = lib3ds_file_material_by_name(file, mesh->faceL[0].material);
    if (!material)
        return std::nullopt;
    // The set does not change while the process runs, and a check samples
    // the same image hundreds of times: each is decoded once.
    static std::map<std::string, std::optional<Picture>> decoded;
    const std::string name = material->texture1_map.name;
    auto found = decoded.find(name);
    if (found == decoded.end())
        found = decoded.emplace(name, load_picture(generated_folder() / name)).first;
    return found->second;
}

// The weights are the BT.709 luma coefficients, so white gives 1.0 and black 0.0.
double luminance(Vec3 colour) { return 0.2126 * colour.x + 0.7152 * colour.y + 0.0722 * colour.z; }

}  // namespace modelgen_test
