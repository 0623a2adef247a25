// Axis-aligned blocks with flat faces, such as the bars of the king's cross.
#pragma once

#include "tools/modelgen/mesh.h"

namespace modelgen {

void add_box(Mesh& mesh, Vec3 low, Vec3 high);

}  // namespace modelgen
