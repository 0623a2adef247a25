#include "tools/modelgen/finial.h"
#include "tools/modelgen/foot.h"
#include "tools/modelgen/lathe.h"
#include "tools/modelgen/pieces.h"
#include "tools/modelgen/tuning.h"

#include <cmath>

namespace modelgen {

Mesh build_queen()
{
    const double tooth = 0.13;
    Profile p;
    add_foot(p, 0.78);
    add_bead(p, 0.04, 2);
    line_to(p, 0.46, 0.35);
    curve_to(p, 0.26, 0.60, 0.24, 1.66, 3);
    crease(p);
    line_to(p, 0.42, 1.70);
    add_bead(p, 0.045, 2);
    line_to(p, 0.26, 1.81);
    curve_to(p, 0.27, 2.22, 0.50, 2.42, 3);
    crease(p);
    // The rim rises into coronet points where the columns lift it.
    line_to(p, 0.51, 2.48);
    p.back().lift = tooth;
    p.back().flat_next = true;
    line_to(p, 0.44, 2.48);
    p.back().lift = tooth;
    line_to(p, 0.41, 2.40);
    curve_to(p, 0.34, 2.66, 0.09, 2.72, 2);
    crease(p);
    add_ball_on_neck(p, 2.85, 0.125, 0.07, 4);

    LatheRing coronet;
    const int count = tuning::queen_points * tuning::queen_segments_per_point;
    for (int k = 0; k < count; ++k) {
        // A pointed profile: full height only at the tip column of each point.
        const double phase = static_cast<double>(k % tuning::queen_segments_per_point) /
                             tuning::queen_segments_per_point;
        const double tri = 1.0 - std::abs(2.0 * phase - 1.0);
        coronet.push_back({2.0 * pi * k / count, std::pow(tri, 1.6)});
    }

    // Only the lifted rim needs the coronet's columns; the rest is turned.
    std::vector<LatheRing> rings = rings_by_radius(p);
    for (std::size_t i = 0; i < p.size(); ++i) {
        if (p[i].lift != 0.0)
            rings[i] = coronet;
    }

    Mesh mesh;
    add_lathe(mesh, p, rings);
    return mesh;
}

}  // namespace modelgen
