#pragma once

#include <string>
#include <string_view>

#include "tools/overlay/font.h"

// A line of text as it is drawn in a given width: the size it is set at and
// the text itself, cut short with an ellipsis when even the smallest size is
// too wide for what the window shows.
struct FittedText {
    int pixelSize = 0;
    std::string text;
};

// The longest start of `points` that fits `width` at the size with an
// ellipsis after it, spaces before the ellipsis dropped; the whole of it
// when that fits. Widths grow with the length, so halving finds it.
std::u32string cutWithEllipsis(const Font& font, const std::u32string& points, int pixelSize, int width);

// The smallest size a line is set at to make it fit.
inline constexpr int SMALLEST_FITTED_SIZE = 6;

// Sets the line smaller, from `pixelSize` down to the smallest size, until it
// is at most `fitWidth` wide; past that it is drawn as it is while it stays
// within `cutWidth` (at least `fitWidth`), else cut to fit it. Only what could be shown is ever
// measured, so a line of any length costs what a line across the window does.
FittedText fitText(const Font& font, std::string_view utf8, int pixelSize, int fitWidth, int cutWidth);
