// The chessboard: an 8x8 field of squares at z = 0 inside a bevelled frame.
// Square (rank r, file f) is centred at x = -9.9 + 2.475 (r + 0.5),
// y = 9.9 - 2.475 (f + 0.5); a1 is dark.
#pragma once

#include "tools/modelgen/image.h"
#include "tools/modelgen/mesh.h"

namespace modelgen {

constexpr double field_half = 9.9;
constexpr double square_size = 2.475;
constexpr double frame_half = 11.2;
constexpr double board_bottom = -0.75;

Model chessboard_model();

// Columns of squares are ranks 1..8 left to right, rows are files a..h top
// to bottom, matching the field's texture coordinates.
Image board_texture(int size);

// Grain runs along the image's width, and so along each side of the frame.
Image frame_texture(int width, int height);

}  // namespace modelgen
