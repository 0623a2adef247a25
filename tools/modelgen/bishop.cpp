#include "tools/modelgen/finial.h"
#include "tools/modelgen/foot.h"
#include "tools/modelgen/lathe.h"
#include "tools/modelgen/mitre.h"
#include "tools/modelgen/pieces.h"
#include "tools/modelgen/tuning.h"

namespace modelgen {

Mesh build_bishop()
{
    Profile p;
    add_foot(p, 0.74);
    add_bead(p, 0.035, 2);
    line_to(p, 0.43, 0.33);
    // A long, gently bent stem: three steps keep it within a pixel.
    curve_to(p, 0.23, 0.56, 0.21, 1.38, 3);
    crease(p);
    line_to(p, 0.39, 1.41);
    add_bead(p, 0.045, 2);
    line_to(p, 0.22, 1.52);
    line_to(p, 0.0, 1.52);

    Mesh mesh;
    add_lathe(mesh, p, rings_by_radius(p));

    Mitre mitre;
    mitre.base_z = 1.40;
    mitre.waist_z = 1.80;
    mitre.top_z = 2.42;
    mitre.radius = 0.36;
    mitre.slot_z = 2.00;
    mitre.slot_rise_deg = 45.0;
    mitre.slot_width = 0.065;
    mitre.slot_depth = 0.55;
    add_mitre(mesh, mitre, tuning::mitre_rays, tuning::mitre_slices);

    // The finial: a small ball on a short stem rising out of the mitre's tip.
    Profile top;
    line_to(top, 0.0, 2.30);
    line_to(top, 0.055, 2.30);
    add_ball_on_neck(top, 2.50, 0.09, 0.045, 4);
    add_lathe(mesh, top, rings_by_radius(top));
    return mesh;
}

}  // namespace modelgen
