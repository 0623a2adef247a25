#pragma once

#include <string>
#include <vector>

// Writes the bytes as the whole content of the file, checking every write
// and the close, so that a full disk is reported rather than leaving a
// truncated file that looks whole. The reason on failure, when the file
// is removed again; empty on success.
std::string writeFileBytes(const std::string& path, const std::vector<unsigned char>& bytes);
