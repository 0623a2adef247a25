// The bishop's mitre: an egg with the slanting slot cut into its front.
#pragma once

#include "tools/modelgen/mesh.h"

namespace modelgen {

struct Mitre {
    double base_z = 0.0;   // lower tip on the axis
    double waist_z = 0.0;  // height of the widest section
    double top_z = 0.0;    // upper tip on the axis
    double radius = 0.0;   // at the waist
    double slot_z = 0.0;   // where the slot's mid-plane meets the axis
    double slot_rise_deg = 45.0;  // slope of the slot, rising towards +x
    double slot_width = 0.0;
    double slot_depth = 0.6;      // share of the mitre the slot cuts through
};

// The mitre is lofted across the slot rather than turned, so the slot's flat
// walls fall exactly between two pairs of slices.
void add_mitre(Mesh& mesh, const Mitre& mitre, int rays, int slices);

}  // namespace modelgen
