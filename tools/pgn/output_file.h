#pragma once

#include <string>
#include <string_view>

namespace tovarune {

// Writes `content` to `path` through a temporary file in the same folder that
// is renamed into place, so `path` ends up either complete or untouched.
// Returns an error message, empty on success.
std::string writeFileAtomically(const std::string& path, std::string_view content);

}  // namespace tovarune
