#pragma once

#include <cstddef>
#include <vector>

// An RGB picture, rows from the top, 3 bytes per pixel: what the frame
// read-back, the recorder and the model generator pass around.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;  // width * height * 3 bytes

    const unsigned char* pixel(int x, int y) const { return &rgb[(static_cast<std::size_t>(y) * width + x) * 3]; }
};
