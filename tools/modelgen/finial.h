// The ball on a neck that tops the pawn, the queen and the bishop's mitre.
#pragma once

#include "tools/modelgen/profile.h"

namespace modelgen {

// A straight segment to a neck of radius neck_r where it meets a ball of
// radius ball_r centred on the axis at height ball_z, then over the ball to
// the axis at its top in `steps` pieces.
void add_ball_on_neck(Profile& profile, double ball_z, double ball_r, double neck_r, int steps);

}  // namespace modelgen
