#pragma once

#include <cstddef>
#include <string>
#include <vector>

// Reads a whole file up to maxBytes; false when it cannot be read or is larger.
bool readFileBytes(const std::string& path, std::size_t maxBytes, std::vector<unsigned char>& bytes);
