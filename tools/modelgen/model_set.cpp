/*
 * Builds every model and image in memory first. It then checks that each material's texture name
 * is among the generated images, and only after that writes anything: the PNGs first, then the
 * .3ds files. It stops at the first failure and returns it as an Outcome.
 */
#include "tools/modelgen/model_set.h"

#include "tools/modelgen/board.h"
#include "tools/modelgen/piece_set.h"
#include "tools/modelgen/skybox.h"
#include "tools/modelgen/tuning.h"
#include "tools/modelgen/write_3ds.h"

#include "image/write_image.h"

#include <set>
#include <system_error>

namespace modelgen {

std::vector<Model> all_models()
{
    // Board and sky box come first, then the pieces, moved in from piece_models.
    std::vector<Model> models{chessboard_model(), skybox_model()};
    for (Model& piece : piece_models())
        models.push_back(std::move(piece));
    return models;
}

std::vector<NamedImage> all_textures()
{
    using namespace tuning;
    std::vector<NamedImage> images;
    images.push_back({"ivory.png", ivory_texture(piece_texture_size)});
    images.push_back({"ebony.png", ebony_texture(piece_texture_size)});
    images.push_back({"board.png", board_texture(board_texture_size)});
    images.push_back({"frame.png", frame_texture(frame_texture_width, frame_texture_height)});
    images.push_back({"sky_wall.png", sky_wall_texture()});
    images.push_back({"sky_top.png", sky_top_texture()});
    images.push_back({"sky_bottom.png", sky_bottom_texture()});
    return images;
}

Outcome generate_model_set(const std::filesystem::path& folder)
{
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // The second check catches a path that exists but is not a folder. The message says "not a
    // directory" when no error code was set.
    if (error || !std::filesystem::is_directory(folder, error))
        return failure("cannot create folder " + folder.string() + ": " +
                       (error ? error.message() : std::string("not a directory")));

    const std::vector<Model> models = all_models();
    const std::vector<NamedImage> images = all_textures();

    std::set<std::string> painted;
    for (const NamedImage& named : images)
        painted.insert(named.file_name);
    // A texture name that no image provides fails the run before any file is written, so no
    // half-written set is left in the folder.
    for (const Model& model : models)
        for (const Material& material : model.materials)
            if (!painted.count(material.texture))
                return failure(model.file_name + " names texture " + material.texture +
                               ", which is not generated");

    // Files written before a failure stay in the folder.
    for (const NamedImage& named : images) {
        const std::filesystem::path path = folder / named.file_name;
        // A non-empty string from writePng is taken as the failure message.
        if (const std::string failed = writePng(named.image, path.string()); !failed.empty())
            return failure("cannot write " + path.string() + ": " + failed);
    }
    for (const Model& model : models)
        if (Outcome written = write_3ds(model, folder / model.file_name); !written.ok)
            return written;
    return {};
}

}  // namespace modelgen
