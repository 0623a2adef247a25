// Segment counts and image sizes in one place. The viewer renders in
// software, in 4 x 4 pixel blocks, and draws every piece three times (the
// shadow map, the mirror image, the piece): small triangles cost far more
// than the pixels they cover. So segments go where an outline shows: many
// around a wide foot, few around a slim neck, a band per pixel-sized step.
#pragma once

namespace modelgen::tuning {

// How large a model unit can appear: a piece on a corner square when the
// orbiting camera passes behind it, at 1024 x 768, near the top of a king
// (about 80 at the board, pieces scaled by 1.2), with a little to spare.
// The board's middle squares show half that.
constexpr double silhouette_pixels_per_unit = 92.0;
// How far a turned ring's outline may stray from its circle there: a pixel,
// which is half a pixel for pieces in the board's middle.
constexpr double silhouette_tolerance_pixels = 1.0;
constexpr int min_ring_segments = 8;
constexpr int queen_points = 8;               // coronet points
constexpr int queen_segments_per_point = 4;
// The mitre is about 0.36 across: 14 rays keep its outline within the
// tolerance above, as the turned rings are.
constexpr int mitre_rays = 14;                // around each slice of the mitre
constexpr int mitre_slices = 8;               // across the mitre, slot walls extra
constexpr int rook_merlons = 6;
constexpr int rook_merlon_segments = 3;
constexpr int rook_crenel_segments = 2;
// The horse's parts are a few pixels to a few dozen across: rings follow
// its curves no closer than the turned parts do.
constexpr int knight_ring_points = 12;        // around neck and head
constexpr int knight_neck_rings = 5;
constexpr int knight_head_rings = 6;
constexpr int knight_mane_rings = 12;         // two per tuft
constexpr int knight_mane_ring_points = 6;
constexpr int knight_ear_ring_points = 6;

constexpr int piece_texture_size = 256;
constexpr int board_texture_size = 512;
// Four bands, one a side of the frame: about 46 texels a unit along a side
// and 68 across it, so the coordinates' strokes are two to four texels wide.
constexpr int frame_texture_width = 1024;
constexpr int frame_texture_height = 512;
constexpr int sky_wall_width = 1024;          // the four walls side by side
constexpr int sky_wall_height = 512;
constexpr int sky_cap_size = 256;             // top and bottom faces

}  // namespace modelgen::tuning
