// The chessboard: an 8x8 field of squares at z = 0 inside a bevelled frame,
// measured as scene/board_geometry.h says. Square (rank r, file f) is
// centred at x = -FIELD_HALF + SQUARE_SIZE (r + 0.5),
// y = FIELD_HALF - SQUARE_SIZE (f + 0.5); a1 is dark.
#pragma once

#include "tools/modelgen/mesh.h"
#include "tools/modelgen/texture_pixels.h"

namespace modelgen {

Model chessboard_model();

// Columns of squares are ranks 1..8 left to right, rows are files a..h top
// to bottom, matching the field's texture coordinates.
Image board_texture(int size);

// Grain runs along the image's width, and so along each side of the frame;
// each side has a band of its own (see rim_layout.h).
Image frame_wood_texture(int width, int height);

// The wood with the board's coordinates inlaid (see rim_labels.h).
Image frame_texture(int width, int height);

}  // namespace modelgen
