/*
 * Rasterises one stroke-font glyph into an image with antialiasing. A glyph-to-image affine map
 * and its inverse turn each pixel sub-sample back into glyph units. There the sample counts as
 * covered if it lies within half the stroke width of any stroke segment. Only the pixels under the
 * mapped glyph box, clipped to the image, are tested. Each pixel then blends towards the ink by
 * its covered fraction.
 */
#include "tools/modelgen/draw_glyph.h"

#include "tools/modelgen/stroke_font.h"
#include "tools/modelgen/texture_pixels.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace modelgen {

namespace {

// Projects p onto the segment and clamps the parameter to 0..1 so the end points are measured
// directly. A zero-length segment measures the distance to a.
double distance_to_segment(Vec2 p, Vec2 a, Vec2 b)
{
    const Vec2 ab{b.x - a.x, b.y - a.y};
    const Vec2 ap{p.x - a.x, p.y - a.y};
    const double squared = ab.x * ab.x + ab.y * ab.y;
    const double t = squared > 0.0 ? std::clamp((ap.x * ab.x + ap.y * ab.y) / squared, 0.0, 1.0) : 0.0;
    return std::hypot(ap.x - t * ab.x, ap.y - t * ab.y);
}

// Stops at the first segment close enough; a stroke with fewer than two points contributes
// nothing.
bool on_stroke(const Glyph& glyph, Vec2 p, double half_width)
{
    for (const Stroke& stroke : glyph)
        for (std::size_t i = 0; i + 1 < stroke.size(); ++i)
            if (distance_to_segment(p, stroke[i], stroke[i + 1]) <= half_width)
                return true;
    return false;
}

}  // namespace

void draw_glyph(Image& image, char c, const GlyphPlacement& where, Vec3 ink)
{
    const Glyph* glyph = stroke_glyph(c);
    // The determinant of the glyph-to-image map. Near zero, the placement has no inverse and
    // to_glyph would divide by zero, so nothing is drawn.
    const double det = where.right.x * where.up.y - where.right.y * where.up.x;
    if (!glyph || std::abs(det) < 1e-12)
        return;
    const auto to_image = [&where](double gx, double gy) {
        return Vec2{where.origin.x + where.right.x * gx + where.up.x * gy,
                    where.origin.y + where.right.y * gx + where.up.y * gy};
    };
    // Image point back to glyph units, through the inverse of the 2 x 2 map.
    const auto to_glyph = [&where, det](double x, double y) {
        const double dx = x - where.origin.x;
        const double dy = y - where.origin.y;
        return Vec2{(dx * where.up.y - dy * where.up.x) / det, (where.right.x * dy - where.right.y * dx) / det};
    };

    const double margin = where.stroke;
    double low_x = std::numeric_limits<double>::max();
    double low_y = low_x;
    double high_x = -low_x;
    double high_y = -low_x;
    // Maps the corners of the glyph box, widened by the stroke width, into the image. The box runs
    // from y = -0.3 to 1 and from x = 0 to glyph_width. Taking the minimum and maximum over the
    // corners still bounds the box when the map slants or turns it.
    for (const double gx : {-margin, glyph_width + margin}) {
        for (const double gy : {-0.3 - margin, 1.0 + margin}) {
            const Vec2 corner = to_image(gx, gy);
            low_x = std::min(low_x, corner.x);
            low_y = std::min(low_y, corner.y);
            high_x = std::max(high_x, corner.x);
            high_y = std::max(high_y, corner.y);
        }
    }
    // Clamping keeps the loops inside the image; if the box lies wholly outside, x0 > x1 or y0 >
    // y1 and no pixel is visited.
    const int x0 = std::max(0, static_cast<int>(std::floor(low_x)));
    const int y0 = std::max(0, static_cast<int>(std::floor(low_y)));
    const int x1 = std::min(image.width - 1, static_cast<int>(std::ceil(high_x)));
    const int y1 = std::min(image.height - 1, static_cast<int>(std::ceil(high_y)));

    const int samples = 4;
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            int covered = 0;
            for (int sy = 0; sy < samples; ++sy)
                for (int sx = 0; sx < samples; ++sx)
                    covered += on_stroke(*glyph, to_glyph(x + (sx + 0.5) / samples, y + (sy + 0.5) / samples),
                                         where.stroke / 2.0);
            if (covered == 0)
                continue;
            // The coverage fraction out of 16 samples; for example, 4 covered samples blend a
            // quarter of the way to the ink.
            const double k = static_cast<double>(covered) / (samples * samples);
            set_pixel(image, x, y, lerp(pixel_colour(image, x, y), ink, k));
        }
    }
}

}  // namespace modelgen
