/*
 * Opens DejaVu Sans through FreeType. fontPaths lists the candidate files for a weight, and
 * loadFirstFont tries them in order. The shared Face releases the FreeType face and then its
 * library when the last Font holding it is destroyed.
 */
#include "tools/overlay/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include "tools/overlay/font_face.h"

Font::Face::~Face()
{
    if (face != nullptr)
        FT_Done_Face(face);
    if (library != nullptr)
        FT_Done_FreeType(library);
}

std::vector<std::string> fontPaths(FontWeight weight)
{
    const std::string file = weight == FontWeight::Bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
    return {"/usr/share/fonts/truetype/dejavu/" + file, "/usr/share/fonts/dejavu/" + file,
            "/usr/share/fonts/TTF/" + file};
}

std::optional<Font> loadFirstFont(const std::vector<std::string>& paths)
{
    for (const std::string& path : paths) {
        auto face = std::make_shared<Font::Face>();
        // Each path gets a fresh library. If the library itself fails to start, the search ends at
        // once. A file that will not open, or is not scalable, just drops its Face, and the
        // destructor frees whatever was made.
        if (FT_Init_FreeType(&face->library) != 0)
            return std::nullopt;
        if (FT_New_Face(face->library, path.c_str(), 0, &face->face) == 0 && FT_IS_SCALABLE(face->face))
            return Font{face, path};
    }
    return std::nullopt;
}
