#pragma once

#include <string>

#include "app/frame_capture.h"

// Writes an image as a PNG file with DevIL, top row first; false when it
// cannot be written. Replaces a file of that name.
bool writePng(const Image& image, const std::string& path);
