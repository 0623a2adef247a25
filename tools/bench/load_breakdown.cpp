/*
 * Repeats start-up's model loading for every model file and times each stage separately: the file
 * check, loadModel, and each texture load. For each textured mesh it also times a DevIL-only
 * decode of the same image, so decoding can be told apart from the rest of a texture load.
 */
#include "tools/bench/load_breakdown.h"

#include <GL/glew.h>
#include <IL/il.h>
#include <lib3ds/file.h>
#include <lib3ds/mesh.h>

#include <set>
#include <string>

#include "assets/check_3ds.h"
#include "tools/bench/clocks.h"
#include "assets/mesh_texture.h"
#include "assets/model_loader.h"
#include "scene/model_files.h"
#include "assets/texture_loader.h"

namespace {

// Only ilLoadImage is inside the clock. The image is generated and bound beforehand and deleted
// afterwards, so each decode goes into a fresh image.
double decodeMs(const char* name)
{
    const std::string path = std::string("models/") + name;
    ILuint image = 0;
    ilGenImages(1, &image);
    ilBindImage(image);
    const double start = wallMs();
    ilLoadImage(path.c_str());
    const double elapsed = wallMs() - start;
    ilDeleteImages(1, &image);
    return elapsed;
}

}  // namespace

LoadBreakdown measureLoadBreakdown()
{
    LoadBreakdown result;
    std::set<std::string> images;
    for (const char* path : MODEL_FILES) {
        const double checkStart = wallMs();
        check3dsFile(path);
        result.checkMs += wallMs() - checkStart;

        const double loadStart = wallMs();
        const Model* model = loadModel(path);
        result.loadModelMs += wallMs() - loadStart;

        for (const Lib3dsMesh* mesh = model->file->meshes; mesh != nullptr; mesh = mesh->next) {
            const char* name = meshTextureName(model->file, *mesh);
            if (name == nullptr)
                continue;
            const double textureStart = wallMs();
            GLuint texture = loadTexture(name);
            result.textureMs += wallMs() - textureStart;
            // The texture is deleted straight away, while the loaded models are kept.
            glDeleteTextures(1, &texture);
            result.decodeMs += decodeMs(name);
            ++result.textureLoads;
            // The set keeps each name once, while textureLoads counts every textured mesh: two
            // meshes sharing one image give 2 loads and 1 distinct image.
            images.insert(name);
        }
    }
    result.distinctImages = static_cast<int>(images.size());
    return result;
}
