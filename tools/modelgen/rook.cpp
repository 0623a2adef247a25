#include "tools/modelgen/foot.h"
#include "tools/modelgen/lathe.h"
#include "tools/modelgen/pieces.h"
#include "tools/modelgen/tuning.h"

namespace modelgen {

namespace {

// Merlons keep full height; crenels drop the rim by the crenel depth. At each
// change two columns share the angle, which makes the sheer side of a crenel.
LatheRing battlement_columns()
{
    const int period = tuning::rook_merlon_segments + tuning::rook_crenel_segments;
    const int segments = tuning::rook_merlons * period;
    const auto angle = [segments](int step) { return 2.0 * pi * (step % segments) / segments; };
    LatheRing columns;
    for (int m = 0; m < tuning::rook_merlons; ++m) {
        const int start = m * period;
        for (int s = 0; s <= tuning::rook_merlon_segments; ++s)
            columns.push_back({angle(start + s), 0.0});
        for (int s = tuning::rook_merlon_segments; s <= period; ++s)
            columns.push_back({angle(start + s), 1.0});
    }
    return columns;
}

}  // namespace

Mesh build_rook()
{
    const double crenel_depth = 0.19;
    const double rim = 2.10;
    const double outer = 0.55;
    const double inner = 0.41;

    Profile p;
    add_foot(p, 0.74);
    add_bead(p, 0.035, 2);
    line_to(p, 0.47, 0.34);
    curve_to(p, 0.40, 0.70, 0.40, 1.36, 2);
    crease(p);
    line_to(p, 0.49, 1.39);
    add_bead(p, 0.04, 2);
    line_to(p, 0.43, 1.50);
    curve_to(p, 0.44, 1.64, outer, 1.68, 2);
    crease(p);
    const std::size_t battlement_start = p.size() - 1;
    line_to(p, outer, rim - crenel_depth, false);
    line_to(p, outer, rim);
    p.back().lift = -crenel_depth;
    p.back().flat_next = true;
    line_to(p, inner, rim);
    p.back().lift = -crenel_depth;
    line_to(p, inner, rim - crenel_depth, false);
    line_to(p, inner, rim - crenel_depth - 0.08);
    const std::size_t battlement_end = p.size();
    line_to(p, 0.0, rim - crenel_depth - 0.08);

    // The walls on either side of the battlement take its columns too: the
    // crenels' floors then weld to the rings level with them instead of
    // leaving slivers, and the walls are plain quads.
    std::vector<LatheRing> rings = rings_by_radius(p);
    const LatheRing battlement = battlement_columns();
    for (std::size_t i = battlement_start; i < battlement_end; ++i)
        rings[i] = battlement;

    Mesh mesh;
    add_lathe(mesh, p, rings);
    return mesh;
}

}  // namespace modelgen
