#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

// Opens a file for reading only when it is a regular file; null otherwise,
// with the reason ("file not found", "is a directory", ...). Opening never
// waits: a FIFO without a writer would block in open itself. Directories,
// FIFOs and devices have no size and may never end, so they are refused.
FILE* openRegularFile(const std::string& path, const char* mode, std::string& reason);

// Reads a whole regular file of at most maxBytes; false with the reason when
// it cannot be read or is larger.
bool readFileBytes(const std::string& path, std::size_t maxBytes, std::vector<unsigned char>& bytes,
                   std::string& reason);
