// Smooth curves and value tables for shaping lofted parts.
#pragma once

#include "tools/modelgen/vec.h"

#include <vector>

namespace modelgen {

// Uniform Catmull-Rom curve through the controls; t runs 0..1 over the whole.
Vec3 spline_at(const std::vector<Vec3>& controls, double t);

// Unit direction of the curve at t.
Vec3 spline_tangent(const std::vector<Vec3>& controls, double t);

// Value at t from (t, value) keys sorted by t, eased between keys; held flat
// before the first key and after the last.
double keyed(const std::vector<Vec2>& keys, double t);

}  // namespace modelgen
