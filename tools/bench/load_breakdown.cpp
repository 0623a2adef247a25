#include "tools/bench/load_breakdown.h"

#include <GL/glew.h>
#include <IL/il.h>
#include <lib3ds/file.h>
#include <lib3ds/material.h>
#include <lib3ds/mesh.h>

#include <set>
#include <string>

#include "assets/check_3ds.h"
#include "tools/bench/clocks.h"
#include "assets/model_loader.h"
#include "tools/bench/raw_load.h"
#include "assets/texture_loader.h"

namespace {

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

        // Each mesh's texture is its first face's material's image.
        for (const Lib3dsMesh* mesh = model->file->meshes; mesh != nullptr; mesh = mesh->next) {
            if (mesh->faces == 0 || mesh->faceL[0].material[0] == '\0')
                continue;
            const Lib3dsMaterial* material = lib3ds_file_material_by_name(model->file, mesh->faceL[0].material);
            if (material == nullptr || material->texture1_map.name[0] == '\0')
                continue;
            const double textureStart = wallMs();
            GLuint texture = loadTexture(material->texture1_map.name);
            result.textureMs += wallMs() - textureStart;
            glDeleteTextures(1, &texture);
            result.decodeMs += decodeMs(material->texture1_map.name);
            ++result.textureLoads;
            images.insert(material->texture1_map.name);
        }
    }
    result.distinctImages = static_cast<int>(images.size());
    return result;
}
