// Segment counts and image sizes in one place. The viewer renders in
// software: all 32 pieces together must stay under 40,000 triangles, so
// segments go to the curved silhouettes and flat parts get one band each.
#pragma once

namespace modelgen::tuning {

constexpr int pawn_segments = 20;
constexpr int king_segments = 28;
constexpr int queen_points = 8;               // coronet points
constexpr int queen_segments_per_point = 4;
constexpr int bishop_segments = 24;
constexpr int mitre_rays = 20;                // around each slice of the mitre
constexpr int finial_segments = 16;           // the ball on the mitre
constexpr int mitre_slices = 10;              // across the mitre, slot walls extra
constexpr int rook_merlons = 6;
constexpr int rook_merlon_segments = 3;
constexpr int rook_crenel_segments = 2;
constexpr int knight_base_segments = 20;
constexpr int knight_ring_points = 14;        // around neck and head
constexpr int knight_neck_rings = 10;
constexpr int knight_head_rings = 12;
constexpr int knight_mane_rings = 18;
constexpr int knight_mane_ring_points = 8;
constexpr int knight_ear_ring_points = 8;

constexpr int piece_texture_size = 256;
constexpr int board_texture_size = 512;
constexpr int frame_texture_width = 512;
constexpr int frame_texture_height = 128;
constexpr int sky_wall_width = 1024;          // the four walls side by side
constexpr int sky_wall_height = 512;
constexpr int sky_cap_size = 256;             // top and bottom faces

}  // namespace modelgen::tuning
