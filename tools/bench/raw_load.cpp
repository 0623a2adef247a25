/*
 * Parses every model file with lib3ds, collects the distinct image names their textured meshes
 * use, and decodes each one once with DevIL, timing parsing and decoding separately.
 */
#include "tools/bench/raw_load.h"

#include <IL/il.h>
#include <lib3ds/file.h>
#include <lib3ds/mesh.h>

#include <set>
#include <string>
#include <vector>

#include "assets/mesh_texture.h"
#include "scene/model_files.h"
#include "tools/bench/clocks.h"

RawLoad loadRaw()
{
    RawLoad result;
    std::vector<Lib3dsFile*> files;
    const double parseStart = wallMs();
    // Files that lib3ds cannot read stay in the vector as null and are skipped afterwards, so
    // models counts only the files it read.
    for (const char* path : MODEL_FILES)
        files.push_back(lib3ds_file_load(path));
    result.parseMs = wallMs() - parseStart;

    std::set<std::string> imageNames;
    for (Lib3dsFile* file : files) {
        if (file == nullptr)
            continue;
        ++result.models;
        for (const Lib3dsMesh* mesh = file->meshes; mesh != nullptr; mesh = mesh->next)
            if (const char* name = meshTextureName(file, *mesh))
                imageNames.insert(name);
    }

    ILuint image = 0;
    ilGenImages(1, &image);
    // One bound image serves every decode; each ilLoadImage replaces the data of the one before.
    ilBindImage(image);
    const double decodeStart = wallMs();
    for (const std::string& name : imageNames) {
        const std::string path = "models/" + name;
        if (ilLoadImage(path.c_str()) == IL_TRUE)
            ++result.images;
    }
    result.decodeMs = wallMs() - decodeStart;
    ilDeleteImages(1, &image);

    for (Lib3dsFile* file : files)
        if (file != nullptr)
            lib3ds_file_free(file);
    return result;
}
