// The viewer's whole model folder: board, sky box, twelve pieces and the
// images their materials name.
#pragma once

#include "tools/modelgen/mesh.h"
#include "tools/modelgen/outcome.h"
#include "tools/modelgen/texture_pixels.h"

#include <filesystem>
#include <vector>

namespace modelgen {

std::vector<Model> all_models();
std::vector<NamedImage> all_textures();

// Writes every model and image into `folder`, creating it if missing.
// Identical bytes on every run.
Outcome generate_model_set(const std::filesystem::path& folder);

}  // namespace modelgen
