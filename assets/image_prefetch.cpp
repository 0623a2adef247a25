/*
 * Decodes the texture named by each mesh of a list of model files ahead of the texture loader,
 * keeping only DevIL images that pass the same checks. Each model is loaded through
 * loadChecked3dsFile and freed once its meshes have been read. Names are tried once across all
 * models, so an image that failed is not decoded again.
 */
#include "assets/image_prefetch.h"

#include <IL/il.h>
#include <lib3ds/file.h>
#include <lib3ds/mesh.h>

#include <set>
#include <string>

#include "assets/image_decode.h"
#include "assets/mesh_texture.h"
#include "assets/read_3ds.h"

namespace {

// A DevIL image of the picture, 0 when it fails any check the texture loader
// makes where the GL allows the largest sides.
ILuint decodeAhead(const std::string& path)
{
    ILuint image = 0;
    ilGenImages(1, &image);
    // Both decode steps act on the bound image; an image that fails is deleted, so the cache only
    // receives handles that passed.
    ilBindImage(image);
    if (decodeBoundImage(path, MAX_IMAGE_SIDE).empty() && unusableBoundImageReason(MAX_IMAGE_SIDE).empty())
        return image;
    ilDeleteImages(1, &image);
    return 0;
}

}  // namespace

TextureCache decodeImagesAhead(std::span<const char* const> modelPaths)
{
    TextureCache decoded;
    std::set<std::string> tried;
    for (const char* modelPath : modelPaths) {
        std::string reason;
        Lib3dsFile* file = loadChecked3dsFile(modelPath, reason);
        if (file == nullptr)
            continue;
        for (const Lib3dsMesh* mesh = file->meshes; mesh != nullptr; mesh = mesh->next) {
            const char* name = meshTextureName(file, *mesh);
            if (name == nullptr || !tried.insert(name).second)
                continue;
            // Texture names are looked up under models/ relative to the working directory.
            if (const ILuint image = decodeAhead(std::string("models/") + name); image != 0)
                decoded[name].decodedAhead = image;
        }
        lib3ds_file_free(file);
    }
    return decoded;
}
