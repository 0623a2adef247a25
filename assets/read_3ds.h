#pragma once

#include <cstddef>
#include <string>

#include <lib3ds/file.h>

// Parses a .3ds file held in memory; null when lib3ds cannot read it. The
// bytes must have passed check3dsBytes: lib3ds trusts every field.
Lib3dsFile* read3dsBytes(const unsigned char* data, std::size_t size);

// Reads a .3ds file once, checks its structure and parses those same bytes,
// so the file cannot change between the check and the parse. Null with the
// reason when the file cannot be read, fails the check or cannot be parsed.
Lib3dsFile* loadChecked3dsFile(const char* path, std::string& reason);
