// Saves images as PNG with DevIL.
#pragma once

#include "tools/modelgen/image.h"
#include "tools/modelgen/outcome.h"

#include <filesystem>

namespace modelgen {

// The file's top row is the image's row 0, as DevIL hands it back when
// loading with default settings. An existing file is replaced.
Outcome write_png(const Image& image, const std::filesystem::path& path);

}  // namespace modelgen
