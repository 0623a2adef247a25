#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "tools/overlay/font.h"

// A paragraph set in lines of a given width, as a comment is shown.
struct WrappedLine {
    std::string text;  // UTF-8
    int width = 0;     // in pixels, as rasteriseText draws it
};

// Breaks the text into lines at most `width` pixels wide at `pixelSize`:
// words are separated by spaces and control characters (C0, DEL, C1), which
// are never drawn; a word wider than a line is broken where the line ends.
// At most `maxLines` lines; when the text goes on past them the last line
// ends with an ellipsis. Only what could be shown is measured, so a text of
// any length costs what a few lines do. No lines for a text with nothing to
// show.
std::vector<WrappedLine> wrapText(const Font& font, std::string_view utf8, int pixelSize, int width,
                                  std::size_t maxLines);
