#include "tools/modelgen/lathe.h"

#include "tools/modelgen/grid.h"
#include "tools/modelgen/tuning.h"

#include <cmath>

namespace modelgen {

LatheRing even_columns(int segments)
{
    LatheRing columns;
    for (int k = 0; k < segments; ++k)
        columns.push_back({2.0 * pi * k / segments, 0.0});
    return columns;
}

int segments_for_radius(double radius)
{
    // A ring of n segments strays r (1 - cos(pi / n)) from its circle.
    const double pixels = radius * tuning::silhouette_pixels_per_unit;
    int segments = tuning::min_ring_segments;
    while (pixels * (1.0 - std::cos(pi / segments)) > tuning::silhouette_tolerance_pixels)
        segments += 2;
    return segments;
}

std::vector<LatheRing> rings_by_radius(const Profile& profile)
{
    std::vector<LatheRing> rings;
    for (const ProfilePoint& p : profile)
        rings.push_back(even_columns(segments_for_radius(p.r)));
    return rings;
}

namespace {

// Joins two rings: column to column where they match, which keeps the
// sheer steps of equal sets; otherwise by walking both around at once,
// always stepping the one whose next column comes first.
void stitch(Mesh& mesh, const std::vector<std::uint32_t>& low, const LatheRing& low_ring,
            const std::vector<std::uint32_t>& high, const LatheRing& high_ring,
            std::uint32_t smoothing)
{
    const std::size_t n = low.size();
    const std::size_t m = high.size();
    if (low_ring == high_ring) {
        for (std::size_t c = 0; c < n; ++c)
            add_quad(mesh, low[c], low[(c + 1) % n], high[(c + 1) % n], high[c], smoothing);
        return;
    }
    // A column back at angle 0 after the others closes the turn: it counts
    // as a full turn, as does the step from the last column to the first.
    const auto next_angle = [](const LatheRing& ring, std::size_t i) {
        if (i + 1 == ring.size() || ring[i + 1].angle < ring[i].angle)
            return 2.0 * pi;
        return ring[i + 1].angle;
    };
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < n || j < m) {
        const bool step_low = j == m || (i < n && next_angle(low_ring, i) <= next_angle(high_ring, j));
        if (step_low) {
            add_face(mesh, low[i], low[(i + 1) % n], high[j % m], smoothing);
            ++i;
        } else {
            add_face(mesh, low[i % n], high[(j + 1) % m], high[j], smoothing);
            ++j;
        }
    }
}

}  // namespace

void add_lathe(Mesh& mesh, const Profile& profile, const std::vector<LatheRing>& rings)
{
    std::vector<double> along(profile.size(), 0.0);
    for (std::size_t i = 1; i < profile.size(); ++i)
        along[i] = along[i - 1] +
                   std::hypot(profile[i].r - profile[i - 1].r, profile[i].z - profile[i - 1].z);
    const double total = along.back() > 0.0 ? along.back() : 1.0;

    PointWelder welder(mesh);
    std::vector<std::vector<std::uint32_t>> points(profile.size());
    for (std::size_t i = 0; i < profile.size(); ++i) {
        const ProfilePoint& p = profile[i];
        for (const LatheColumn& column : rings[i]) {
            const double z = p.z + p.lift * column.lift_weight;
            const Vec3 position{p.r * std::cos(column.angle), p.r * std::sin(column.angle), z};
            const double u = 1.0 - std::abs(1.0 - column.angle / pi);
            points[i].push_back(welder.add({position, {u, along[i] / total}}));
        }
    }

    // Each run of bands between creases gets its own bit; neighbouring runs
    // never share one, so rims stay crisp.
    unsigned run = 0;
    for (std::size_t i = 0; i + 1 < profile.size(); ++i) {
        if (i > 0 && profile[i].crease)
            ++run;
        const std::uint32_t group = profile[i].flat_next ? 0u : (1u << (run % 32));
        stitch(mesh, points[i], rings[i], points[i + 1], rings[i + 1], group);
    }
}

}  // namespace modelgen
