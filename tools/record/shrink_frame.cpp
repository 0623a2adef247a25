/*
 * Shrinks a frame by averaging each factor by factor block of RGB bytes into one pixel, channel by
 * channel, row by row.
 */
#include "tools/record/shrink_frame.h"

#include <cstddef>

void shrinkFrame(const unsigned char* from, int width, int height, int factor, std::vector<unsigned char>& to)
{
    to.resize(static_cast<std::size_t>(width) * height * 3);
    // Bytes in one source row: width times factor pixels, 3 bytes each.
    const std::size_t fromRow = static_cast<std::size_t>(width) * factor * 3;
    const unsigned blockSize = static_cast<unsigned>(factor * factor);
    unsigned char* out = to.data();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int channel = 0; channel < 3; ++channel) {
                unsigned sum = 0;
                for (int dy = 0; dy < factor; ++dy) {
                    const unsigned char* row = from + (static_cast<std::size_t>(y) * factor + dy) * fromRow;
                    for (int dx = 0; dx < factor; ++dx)
                        sum += row[(static_cast<std::size_t>(x) * factor + dx) * 3 + channel];
                }
                *out++ = static_cast<unsigned char>((sum + blockSize / 2) / blockSize);
            }
}
