#pragma once

#include <string>

#include "image/image.h"

// Write an image as a PNG or a binary PPM (encoded by DevIL), replacing any
// file of that name. The result is the reason the file could not be written,
// empty on success; on failure nothing is left under the path.
std::string writePng(const Image& image, const std::string& path);
std::string writePpm(const Image& image, const std::string& path);
