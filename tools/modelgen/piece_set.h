// The twelve piece models: each kind in White's ivory and Black's ebony.
#pragma once

#include "tools/modelgen/mesh.h"
#include "tools/modelgen/texture_pixels.h"

#include <vector>

namespace modelgen {

// File names are <colour>_<kind>.3ds, colour b or w, the rook as "castle".
std::vector<Model> piece_models();

Image ivory_texture(int size);
Image ebony_texture(int size);

}  // namespace modelgen
