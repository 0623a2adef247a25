// Saves a model as a 3D Studio file with lib3ds.
#pragma once

#include "tools/modelgen/mesh.h"
#include "tools/modelgen/outcome.h"

#include <filesystem>

namespace modelgen {

// Refuses models the format cannot hold (more than 65535 points or faces per
// mesh, names of 64 characters or more, texel and point counts that differ)
// rather than writing a file that loads wrong.
Outcome write_3ds(const Model& model, const std::filesystem::path& path);

}  // namespace modelgen
