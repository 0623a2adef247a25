#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tools/overlay/font.h"

// One line of text as 8-bit coverage (0 = background, 255 = fully inked),
// rows from the top. Every line of one font and size has the same height and
// baseline, so lines of a caption line up.
struct TextBitmap {
    int width = 0;
    int height = 0;
    int baseline = 0;  // rows from the top edge down to the baseline
    std::vector<unsigned char> coverage;

    unsigned char at(int x, int y) const { return coverage[static_cast<std::size_t>(y) * width + x]; }
};

// Renders UTF-8 text at a pixel size (the em height, as FreeType's pixel
// size) without kerning. Characters the face lacks show its missing-glyph box.
TextBitmap rasteriseText(const Font& font, std::string_view utf8, int pixelSize);

// The width rasteriseText gives the text, found without keeping any glyph's
// pixels; past `limit` the measuring stops and some width above it is given.
int measureText(const Font& font, std::u32string_view points, int pixelSize, int limit);
