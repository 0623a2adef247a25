#include "tools/modelgen/foot.h"
#include "tools/modelgen/lathe.h"
#include "tools/modelgen/pieces.h"
#include "tools/modelgen/tuning.h"

#include <cmath>

namespace modelgen {

Mesh build_pawn()
{
    Profile p;
    add_foot(p, 0.66);
    curve_to(p, 0.22, 0.30, 0.19, 0.92, 3);
    crease(p);
    line_to(p, 0.33, 0.94);
    add_bead(p, 0.04, 2);
    line_to(p, 0.17, 1.04);

    const double ball_z = 1.38;
    const double ball_r = 0.28;
    const double neck_r = 0.15;
    const double join = std::acos(neck_r / ball_r) * 180.0 / pi;
    line_to(p, neck_r, ball_z - ball_r * std::sin(join * pi / 180.0));
    arc(p, 0.0, ball_z, ball_r, -join, 90.0, 5);

    Mesh mesh;
    add_lathe(mesh, p, rings_by_radius(p));
    return mesh;
}

}  // namespace modelgen
