/*
 * Turns a bottom-row-first RGB buffer into an Image by copying its rows in reverse order.
 */
#include "image/bottom_up.h"

#include <algorithm>

Image imageFromBottomUp(const unsigned char* rows, int width, int height)
{
    Image image;
    image.width = width;
    image.height = height;
    const std::size_t row = static_cast<std::size_t>(width) * 3;
    image.rgb.resize(row * height);
    for (int y = 0; y < height; ++y)
        std::copy_n(rows + (height - 1 - y) * row, row, &image.rgb[y * row]);
    return image;
}
