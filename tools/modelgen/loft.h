// Solids swept along a curved spine through changing cross-sections: the
// knight's neck, head, mane and ears.
#pragma once

#include "tools/modelgen/mesh.h"

#include <vector>

namespace modelgen {

// A rounded cross-section: extents toward the frame's front direction, away
// from it, and to either side. exponent 2 is an ellipse, larger is boxier.
// All extents zero closes the solid at that sample.
struct Section {
    double front = 0.0;
    double back = 0.0;
    double half_width = 0.0;
    double exponent = 2.0;
};

struct LoftSample {
    Vec3 centre;
    Vec3 tangent;  // direction the spine runs
    Vec3 front;    // where the section's front extent points, made square to the tangent
    Section section;
};

struct LoftStyle {
    int ring_points = 16;
    std::uint32_t smoothing = 1;
    bool flat_start = false;        // the first band is a flat cap
    bool flat_end = false;
};

void add_loft(Mesh& mesh, const std::vector<LoftSample>& samples, const LoftStyle& style);

}  // namespace modelgen
