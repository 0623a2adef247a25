#pragma once

#include <vector>

// A frame drawn `factor` times larger each way, shrunk to its recorded size
// by averaging each factor x factor block: the recorder's anti-aliasing
// where the display offers no multisampling. `from` holds (width * factor)
// x (height * factor) RGB pixels, `to` gets width x height, rows kept in
// their order. Halves round to nearest, so the result is the same bytes
// on every run.
void shrinkFrame(const unsigned char* from, int width, int height, int factor, std::vector<unsigned char>& to);
