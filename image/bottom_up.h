#pragma once

#include "image/image.h"

// A picture whose rows are stored bottom row first, as GL reads them back,
// turned into an Image (rows from the top).
Image imageFromBottomUp(const unsigned char* rows, int width, int height);
