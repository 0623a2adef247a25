// The turned foot every piece stands on.
#pragma once

#include "tools/modelgen/profile.h"

namespace modelgen {

// Starts the profile at the centre of the flat bottom (z = 0) and ends on top
// of the cove at about (0.7 radius, 0.32 radius), on a crease.
void add_foot(Profile& profile, double radius);

// A small half-round ring of the given radius stacked on the last point.
void add_bead(Profile& profile, double bead_radius, int steps);

}  // namespace modelgen
