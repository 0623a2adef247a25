// The sky box: a cube around the whole scene, faces turned inward. Its
// images are painted from the same layout the mesh uses, so every texel
// shows the landscape in the direction it sits and the faces meet seamlessly.
#pragma once

#include "tools/modelgen/mesh.h"
#include "tools/modelgen/texture_pixels.h"

namespace modelgen {

// Far enough out to surround the orbiting camera, near enough that every
// corner stays inside the far plane.
constexpr double sky_half = 60.0;

// A point on the four walls: u runs once around, left to right as seen from
// inside, v from the bottom edge (0) to the top edge (1).
Vec3 sky_wall_point(double u, double v);
Vec3 sky_top_point(double u, double v);
Vec3 sky_bottom_point(double u, double v);

Model skybox_model();

// Sizes come from tuning.h, which the faces' texture coordinates also use.
Image sky_wall_texture();
Image sky_top_texture();
Image sky_bottom_texture();

}  // namespace modelgen
