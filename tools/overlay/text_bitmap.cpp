/*
 * Turns text into coverage bitmaps and measures its width with FreeType. rasteriseText copies each
 * loaded glyph's pixels along with its position, then sizes the line and merges the glyphs into
 * one coverage grid. measureText repeats the same placement arithmetic without keeping pixels, and
 * stops early once a limit is passed. Both set the face's pixel size, which changes the shared
 * face for every copy of the Font.
 */
#include "tools/overlay/text_bitmap.h"

#include <algorithm>

#include "tools/overlay/font_face.h"
#include "tools/overlay/utf8.h"

namespace {

// FreeType's 26.6 fixed point to whole pixels, rounding outward.
int pixelsUp(FT_Pos value)
{
    // Rounds up: 65 becomes (65+63)>>6 = 2, and 64 becomes 1.
    return static_cast<int>((value + 63) >> 6);
}

int pixelsDown(FT_Pos value)
{
    // Rounds down, so the negative descender moves further from zero rather than towards it.
    return static_cast<int>(value >> 6);
}

bool setPixelSize(FT_Face face, int pixelSize)
{
    // A zero or negative size fails without calling FreeType.
    return pixelSize > 0 && FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) == 0;
}

}  // namespace

TextBitmap rasteriseText(const Font& font, std::string_view utf8, int pixelSize)
{
    TextBitmap bitmap;
    FT_Face face = font.face->face;
    if (!setPixelSize(face, pixelSize))
        return bitmap;
    const int ascender = pixelsUp(face->size->metrics.ascender);
    const int descender = pixelsDown(face->size->metrics.descender);  // negative
    bitmap.baseline = ascender;
    // The height comes from the face's metrics rather than from the glyphs, so every line at a
    // given size has the same height.
    bitmap.height = ascender - descender;

    struct Placed {
        int left, top, width, rows;
        std::vector<unsigned char> pixels;
    };
    std::vector<Placed> glyphs;
    int pen = 0;
    int right = 0;
    for (char32_t point : decodeUtf8(utf8)) {
        // A character that fails to load is skipped and moves the pen nowhere.
        if (FT_Load_Char(face, point, FT_LOAD_RENDER) != 0)
            continue;
        const FT_GlyphSlot slot = face->glyph;
        const FT_Bitmap& source = slot->bitmap;
        // Each glyph is placed at the pen plus its left bearing; its top is the baseline minus its
        // rise.
        Placed placed{pen + slot->bitmap_left, bitmap.baseline - slot->bitmap_top, static_cast<int>(source.width),
                      static_cast<int>(source.rows), {}};
        placed.pixels.resize(static_cast<std::size_t>(placed.width) * placed.rows);
        // Rows in the source are `pitch` bytes apart, so each row is copied separately. A glyph
        // without a buffer, such as a space, keeps zeroed pixels.
        for (int row = 0; source.buffer != nullptr && row < placed.rows; ++row)
            std::copy_n(source.buffer + static_cast<std::ptrdiff_t>(row) * source.pitch, placed.width,
                        placed.pixels.begin() + static_cast<std::ptrdiff_t>(row) * placed.width);
        right = std::max(right, placed.left + placed.width);
        // Each advance is rounded up on its own, so a line can end a few pixels wider than the
        // exact sum of its advances.
        pen += pixelsUp(slot->advance.x);
        glyphs.push_back(std::move(placed));
    }
    // The line ends at the pen or at the furthest glyph's right edge, whichever is further.
    bitmap.width = std::max(pen, right);
    bitmap.coverage.assign(static_cast<std::size_t>(bitmap.width) * bitmap.height, 0);
    // Overlapping glyphs keep the darker ink; parts outside the line's box
    // (a glyph reaching left of the pen's start or past the descender) are cut.
    for (const Placed& glyph : glyphs)
        for (int row = 0; row < glyph.rows; ++row)
            for (int column = 0; column < glyph.width; ++column) {
                const int x = glyph.left + column;
                const int y = glyph.top + row;
                if (x < 0 || y < 0 || x >= bitmap.width || y >= bitmap.height)
                    continue;
                unsigned char& target = bitmap.coverage[static_cast<std::size_t>(y) * bitmap.width + x];
                target = std::max(target, glyph.pixels[static_cast<std::size_t>(row) * glyph.width + column]);
            }
    return bitmap;
}

int measureText(const Font& font, std::u32string_view points, int pixelSize, int limit)
{
    FT_Face face = font.face->face;
    if (!setPixelSize(face, pixelSize))
        return 0;
    // As rasteriseText places the glyphs: the line ends at the pen or at the
    // right edge of the glyph reaching furthest, whichever is further.
    int pen = 0;
    int width = 0;
    // Once the width passes `limit`, the rest of the text is not read, so the result exceeds the
    // limit but may be less than the full width.
    for (std::size_t i = 0; i < points.size() && width <= limit; ++i) {
        if (FT_Load_Char(face, points[i], FT_LOAD_RENDER) != 0)
            continue;
        const FT_GlyphSlot slot = face->glyph;
        width = std::max(width, pen + slot->bitmap_left + static_cast<int>(slot->bitmap.width));
        pen += pixelsUp(slot->advance.x);
        width = std::max(width, pen);
    }
    return width;
}
