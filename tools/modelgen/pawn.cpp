/*
 * Builds the pawn as one turned solid: a half-section walked from the foot up to the ball, then
 * swept around the axis.
 */
#include "tools/modelgen/finial.h"
#include "tools/modelgen/foot.h"
#include "tools/modelgen/lathe.h"
#include "tools/modelgen/pieces.h"
#include "tools/modelgen/tuning.h"

namespace modelgen {

Mesh build_pawn()
{
    Profile p;
    add_foot(p, 0.66);
    curve_to(p, 0.22, 0.30, 0.19, 0.92, 3);
    // A sharp rim where the stem's curve turns out into the collar.
    crease(p);
    line_to(p, 0.33, 0.94);
    add_bead(p, 0.04, 2);
    line_to(p, 0.17, 1.04);
    add_ball_on_neck(p, 1.38, 0.28, 0.15, 5);

    Mesh mesh;
    add_lathe(mesh, p, rings_by_radius(p));
    return mesh;
}

}  // namespace modelgen
