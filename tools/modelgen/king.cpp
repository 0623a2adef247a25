#include "tools/modelgen/box.h"
#include "tools/modelgen/foot.h"
#include "tools/modelgen/lathe.h"
#include "tools/modelgen/pieces.h"
#include "tools/modelgen/tuning.h"

namespace modelgen {

Mesh build_king()
{
    Profile p;
    add_foot(p, 0.78);
    add_bead(p, 0.04, 2);
    line_to(p, 0.46, 0.35);
    // Long, gently bent curves: three steps each keep them within a pixel.
    curve_to(p, 0.27, 0.60, 0.25, 1.86, 3);
    crease(p);
    line_to(p, 0.44, 1.90);
    add_bead(p, 0.045, 2);
    line_to(p, 0.27, 2.01);
    curve_to(p, 0.28, 2.42, 0.50, 2.60, 3);
    crease(p);
    line_to(p, 0.52, 2.64);
    line_to(p, 0.42, 2.67);
    curve_to(p, 0.34, 2.84, 0.0, 2.86, 3);

    Mesh mesh;
    add_lathe(mesh, p, rings_by_radius(p));

    // The cross spreads its arms along y, square to the players' view.
    add_box(mesh, {-0.065, -0.065, 2.76}, {0.065, 0.065, 3.38});
    add_box(mesh, {-0.065, -0.22, 3.08}, {0.065, 0.22, 3.20});
    return mesh;
}

}  // namespace modelgen
