// The board's coordinates on the frame's flat top: files a..h along the
// edges of ranks 1 and 8, ranks 1..8 along the edges of files a and h. As on
// a tournament board, each side's are turned to the player sitting nearest:
// the files along rank 1 and the ranks along file a (White's left) read
// upright from White's side, those along rank 8 and file h (Black's left)
// from Black's.
#pragma once

#include "image/image.h"
#include "tools/modelgen/vec.h"

#include <vector>

namespace modelgen {

struct RimLabel {
    char glyph;
    Vec2 centre;   // model x, y on the frame's top, midway across it
    double scale;  // model units a glyph unit
    double middle; // the glyph height placed on the centre
    bool for_black; // read upright from Black's side, else from White's
};

// The 32 labels, the near edge's files first, then the far edge's, then the
// ranks along file a's edge and along file h's.
std::vector<RimLabel> rim_labels();

// The model point of glyph point (gx, gy) of a label: centred across on the
// label's centre and its `middle` on it, glyph x to its reader's right
// (file h for White, file a for Black), glyph y away from its reader.
Vec2 label_point(const RimLabel& label, double gx, double gy);

// Paints every label into a frame texture laid out as rim_layout.h says.
void paint_rim_labels(Image& frame);

}  // namespace modelgen
