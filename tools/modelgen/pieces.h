// Staunton-style pieces, each standing on z = 0 centred on the axis, modelled
// as White's: looking along +x, towards the opponent.
#pragma once

#include "tools/modelgen/mesh.h"

namespace modelgen {

Mesh build_pawn();
Mesh build_rook();
Mesh build_knight();
Mesh build_bishop();
Mesh build_queen();
Mesh build_king();

}  // namespace modelgen
