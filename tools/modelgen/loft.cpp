/*
 * Sweeps a tube along a spine of samples and hands it to add_grid as one row of points per sample.
 * Cumulative spine length gives each row its v, so v runs 0 to 1 along the spine. Each sample gets
 * a frame: the tangent, the front direction squared against it, and their cross product. The
 * section's superellipse is walked around that frame at ring_points even angles. Every band
 * between rows gets one smoothing entry per column, with optional flat first and last bands.
 */
#include "tools/modelgen/loft.h"

#include "tools/modelgen/grid.h"

#include <cmath>

namespace modelgen {

namespace {

double signed_power(double value, double exponent)
{
    // Keeps the sign so the section stays symmetric: with c = -0.5 and shape 0.5, the result is
    // -0.707 rather than NaN or +0.707.
    return std::copysign(std::pow(std::abs(value), exponent), value);
}

}  // namespace

void add_loft(Mesh& mesh, const std::vector<LoftSample>& samples, const LoftStyle& style)
{
    std::vector<double> along(samples.size(), 0.0);
    for (std::size_t i = 1; i < samples.size(); ++i)
        along[i] = along[i - 1] + length(samples[i].centre - samples[i - 1].centre);
    // Samples must not be empty. If all centres coincide, total falls back to 1 so v is 0
    // everywhere instead of a division by zero.
    const double total = along.back() > 0.0 ? along.back() : 1.0;

    Grid grid;
    grid.columns = static_cast<std::size_t>(style.ring_points);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const LoftSample& s = samples[i];
        const Vec3 t = normalize(s.tangent);
        // Removes front's part along the tangent so n is square to t.
        const Vec3 n = normalize(s.front - t * dot(s.front, t));
        // With b = t x n, walking the ring from n towards b keeps faces outward.
        const Vec3 b = cross(t, n);
        // Exponent 2 gives shape 1, a plain ellipse; exponent 4 gives 0.5, pushing points out
        // towards boxy corners.
        const double shape = 2.0 / s.section.exponent;
        for (int k = 0; k < style.ring_points; ++k) {
            const double phi = 2.0 * pi * k / style.ring_points;
            const double c = std::cos(phi);
            const double sn = std::sin(phi);
            // The front extent is used on the half facing n (cos >= 0) and the back extent on the
            // other half.
            const double across = (c >= 0.0 ? s.section.front : s.section.back) * signed_power(c, shape);
            const double side = s.section.half_width * signed_power(sn, shape);
            // u runs 0 at phi 0, 1 at phi pi, then back down, e.g. 0.5 at phi pi/2.
            const double u = 1.0 - std::abs(1.0 - phi / pi);
            grid.points.push_back({s.centre + n * across + b * side, {u, along[i] / total}});
        }
    }

    const std::size_t bands = samples.size() - 1;
    for (std::size_t i = 0; i < bands; ++i) {
        // With a single band, either flag makes that band flat.
        const bool flat = (i == 0 && style.flat_start) || (i + 1 == bands && style.flat_end);
        grid.smoothing.insert(grid.smoothing.end(), grid.columns, flat ? 0u : style.smoothing);
    }
    add_grid(mesh, grid);
}

}  // namespace modelgen
