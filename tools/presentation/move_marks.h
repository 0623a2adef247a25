#pragma once

#include <string>
#include <vector>

// The marks a move's numeric annotation glyphs show after its notation: the
// move's own mark ("!", "?", "!!", "??", "!?", "?!" for $1 to $6) right
// after it, then the others that have a common symbol ("\u00b1" for $16),
// each after a space. A glyph without a symbol, a second move mark and a
// repeated symbol show nothing.
std::string moveMarks(const std::vector<int>& nags);
