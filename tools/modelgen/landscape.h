// What the sky box shows in each direction: meadow below, distant hills on
// the horizon, clouds in a blue sky. Bright, since the viewer halves it.
#pragma once

#include "tools/modelgen/vec.h"

namespace modelgen {

// Colour seen looking along `direction` (z up, any length).
Vec3 landscape_colour(Vec3 direction);

}  // namespace modelgen
