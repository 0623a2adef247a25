/*
 * Defines the stroke font's sixteen glyphs as polylines built from elliptical arcs and straight
 * points, and looks them up by character. The map is built once, on the first lookup, and lives
 * for the rest of the run, so returned pointers stay valid.
 */
#include "tools/modelgen/stroke_font.h"

#include <cmath>
#include <map>

namespace modelgen {

namespace {

// Part of an ellipse from one angle to the other (degrees, counter-clockwise
// from +x when `to` is larger), in steps of at most ten degrees.
Stroke arc(Vec2 centre, double rx, double ry, double from, double to)
{
    // The step count is rounded up from ten-degree steps: a full circle takes 36 steps and 37
    // points, the last repeating the first so the loop closes.
    const int steps = static_cast<int>(std::ceil(std::abs(to - from) / 10.0));
    Stroke points;
    for (int i = 0; i <= steps; ++i) {
        const double a = (from + (to - from) * i / steps) * pi / 180.0;
        points.push_back({centre.x + rx * std::cos(a), centre.y + ry * std::sin(a)});
    }
    return points;
}

// Concatenates two polylines so that a lead-in point and an arc draw as a single stroke.
Stroke joined(Stroke first, const Stroke& then)
{
    first.insert(first.end(), then.begin(), then.end());
    return first;
}

std::map<char, Glyph> make_font()
{
    // One closed bowl shared by a, b, d and g; only their stems and tails differ.
    const Stroke bowl = arc({0.32, 0.31}, 0.26, 0.31, 0, 360);
    // Arcs whose to is below from run clockwise, as g's tail sweeps from 0 to -160 degrees down
    // under the bowl.
    return {
        {'a', {bowl, {{0.58, 0.62}, {0.58, 0.0}}}},
        {'b', {bowl, {{0.06, 1.0}, {0.06, 0.0}}}},
        {'c', {arc({0.34, 0.31}, 0.28, 0.31, 40, 320)}},
        {'d', {bowl, {{0.58, 1.0}, {0.58, 0.0}}}},
        {'e', {joined({{0.06, 0.31}}, arc({0.33, 0.31}, 0.27, 0.31, 0, 315))}},
        {'f', {joined({{0.22, 0.0}}, arc({0.44, 0.76}, 0.22, 0.22, 180, 30)), {{0.02, 0.6}, {0.5, 0.6}}}},
        {'g', {bowl, joined({{0.58, 0.62}}, arc({0.32, -0.05}, 0.26, 0.25, 0, -160))}},
        {'h', {{{0.06, 1.0}, {0.06, 0.0}}, joined(arc({0.32, 0.34}, 0.26, 0.28, 180, 0), {{0.58, 0.0}})}},
        {'1', {{{0.14, 0.78}, {0.36, 1.0}, {0.36, 0.0}}, {{0.12, 0.0}, {0.6, 0.0}}}},
        {'2', {joined(arc({0.32, 0.73}, 0.26, 0.27, 160, -25), {{0.06, 0.0}, {0.6, 0.0}})}},
        {'3', {arc({0.31, 0.76}, 0.24, 0.24, 150, -90), arc({0.31, 0.26}, 0.28, 0.26, 90, -150)}},
        {'4', {{{0.46, 0.0}, {0.46, 1.0}, {0.04, 0.3}, {0.62, 0.3}}}},
        {'5', {joined({{0.56, 1.0}, {0.12, 1.0}, {0.09, 0.56}}, arc({0.32, 0.32}, 0.28, 0.32, 130, -150))}},
        {'6', {arc({0.32, 0.3}, 0.27, 0.3, 0, 360), arc({0.5, 0.34}, 0.45, 0.64, 180, 75)}},
        {'7', {{{0.04, 1.0}, {0.6, 1.0}, {0.22, 0.0}}}},
        {'8', {arc({0.32, 0.77}, 0.22, 0.23, 0, 360), arc({0.32, 0.27}, 0.27, 0.27, 0, 360)}},
    };
}

}  // namespace

const Glyph* stroke_glyph(char c)
{
    static const std::map<char, Glyph> font = make_font();
    const auto found = font.find(c);
    return found == font.end() ? nullptr : &found->second;
}

}  // namespace modelgen
