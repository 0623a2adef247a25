#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include "tools/overlay/font.h"

// FreeType's handles behind a Font; only the font's own files see them.
struct Font::Face {
    FT_Library library = nullptr;
    FT_Face face = nullptr;

    Face() = default;
    Face(const Face&) = delete;
    Face& operator=(const Face&) = delete;
    ~Face();
};
