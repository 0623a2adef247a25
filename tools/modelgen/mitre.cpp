#include "tools/modelgen/mitre.h"

#include "tools/modelgen/grid.h"

#include <algorithm>
#include <cmath>

namespace modelgen {

namespace {

double mitre_radius(const Mitre& m, double z)
{
    if (z <= m.base_z || z >= m.top_z)
        return 0.0;
    const double s = z < m.waist_z ? (m.waist_z - z) / (m.waist_z - m.base_z)
                                   : (z - m.waist_z) / (m.top_z - m.waist_z);
    return m.radius * std::sqrt(std::max(0.0, 1.0 - s * s));
}

bool in_mitre(const Mitre& m, Vec3 p)
{
    const double r = mitre_radius(m, p.z);
    return p.x * p.x + p.y * p.y < r * r;
}

// Slices run along `across`, the slot's normal; `depth` points along the slot
// out of the mitre's front-top and `side` completes the frame (it is +y).
struct SlotFrame {
    Vec3 across;
    Vec3 depth;
    Vec3 side;
    double slot_u = 0.0;
    double cut_v = 0.0;  // points further along `depth` than this are cut away
};

struct Slice {
    double u = 0.0;
    bool cut = false;
};

bool in_slice_solid(const Mitre& m, const SlotFrame& f, Vec3 p, bool cut)
{
    return in_mitre(m, p) && !(cut && dot(p, f.depth) > f.cut_v);
}

// The stretch of the line u*across + v*depth inside the mitre, as (v0, v1).
Vec2 chord(const Mitre& m, const SlotFrame& f, double u)
{
    const int samples = 512;
    const double reach = m.top_z + m.radius;
    double first = 0.0;
    double last = 0.0;
    bool found = false;
    for (int i = 0; i <= samples; ++i) {
        const double v = -reach + 2.0 * reach * i / samples;
        if (in_mitre(m, f.across * u + f.depth * v)) {
            if (!found)
                first = v;
            last = v;
            found = true;
        }
    }
    const double step = 2.0 * reach / samples;
    const auto refine = [&](double inside, double outside) {
        for (int i = 0; i < 50; ++i) {
            const double mid = 0.5 * (inside + outside);
            (in_mitre(m, f.across * u + f.depth * mid) ? inside : outside) = mid;
        }
        return inside;
    };
    return {refine(first, first - step), refine(last, last + step)};
}

Vec3 ray_exit(const Mitre& m, const SlotFrame& f, Vec3 centre, Vec3 direction, bool cut)
{
    double inside = 0.0;
    double outside = 2.0 * (m.top_z - m.base_z + m.radius);
    for (int i = 0; i < 60; ++i) {
        const double mid = 0.5 * (inside + outside);
        (in_slice_solid(m, f, centre + direction * mid, cut) ? inside : outside) = mid;
    }
    return centre + direction * inside;
}

}  // namespace

void add_mitre(Mesh& mesh, const Mitre& m, int rays, int slices)
{
    const double rise = m.slot_rise_deg * pi / 180.0;
    SlotFrame f;
    f.depth = {std::cos(rise), 0.0, std::sin(rise)};
    f.across = {-std::sin(rise), 0.0, std::cos(rise)};
    f.side = cross(f.across, f.depth);
    f.slot_u = dot(Vec3{0.0, 0.0, m.slot_z}, f.across);
    const Vec2 slot_chord = chord(m, f, f.slot_u);
    f.cut_v = slot_chord.y - m.slot_depth * (slot_chord.y - slot_chord.x);

    // The mitre's extent along `across`, from its turned outline.
    double u_min = 1e9;
    double u_max = -1e9;
    Vec3 low_tip;
    Vec3 high_tip;
    for (int i = 0; i <= 2000; ++i) {
        const double z = m.base_z + (m.top_z - m.base_z) * i / 2000.0;
        const double r = mitre_radius(m, z);
        for (const double x : {-r, r}) {
            const Vec3 p{x, 0.0, z};
            const double u = dot(p, f.across);
            if (u < u_min) {
                u_min = u;
                low_tip = p;
            }
            if (u > u_max) {
                u_max = u;
                high_tip = p;
            }
        }
    }

    // Slices bunch towards the tips to round them; the slot adds two
    // coincident pairs, whole then cut, whose in-between bands are its walls.
    const double half = 0.5 * m.slot_width;
    const double keep_clear = 0.5 * (u_max - u_min) / slices;
    std::vector<Slice> plan;
    for (int j = 1; j < slices; ++j) {
        const double u = u_min + (u_max - u_min) * 0.5 * (1.0 - std::cos(pi * j / slices));
        if (std::abs(u - f.slot_u) > half + keep_clear)
            plan.push_back({u, false});
    }
    for (const Slice s : {Slice{f.slot_u - half, false}, Slice{f.slot_u - half, true},
                          Slice{f.slot_u + half, true}, Slice{f.slot_u + half, false}})
        plan.push_back(s);
    std::stable_sort(plan.begin(), plan.end(), [](Slice a, Slice b) { return a.u < b.u; });

    Grid grid;
    grid.columns = static_cast<std::size_t>(rays);
    // Mapped like the turned parts below it: around the upright axis, then up.
    const auto uv_of = [&](Vec3 p) {
        const double around = std::atan2(p.y, p.x) + pi;
        return Vec2{1.0 - std::abs(1.0 - around / pi), (p.z - m.base_z) / (m.top_z - m.base_z)};
    };
    const auto add_tip = [&](Vec3 tip) {
        for (int k = 0; k < rays; ++k)
            grid.points.push_back({tip, uv_of(tip)});
    };
    std::vector<std::vector<bool>> clipped;
    add_tip(low_tip);
    clipped.emplace_back(rays, false);
    for (const Slice& s : plan) {
        // Rays start mid-chord, but near the slot from the middle of the part
        // short of the cut: its slices then hold their centre inside the cut
        // solid and whole and cut slices at one place share untouched points.
        // The centre glides between the two so bands do not twist.
        const Vec2 c = chord(m, f, s.u);
        const double away = (std::abs(s.u - f.slot_u) - half) / (4.0 * m.slot_width);
        const double blend = 1.0 - std::clamp(away, 0.0, 1.0);
        const double v_end = lerp(c.y, std::min(c.y, f.cut_v), blend * blend * (3.0 - 2.0 * blend));
        const Vec3 centre = f.across * s.u + f.depth * (0.5 * (c.x + v_end));
        std::vector<bool> row(rays, false);
        for (int k = 0; k < rays; ++k) {
            const double phi = 2.0 * pi * k / rays;
            const Vec3 direction = f.depth * std::cos(phi) + f.side * std::sin(phi);
            const Vec3 p = ray_exit(m, f, centre, direction, s.cut);
            row[static_cast<std::size_t>(k)] = s.cut && dot(p, f.depth) >= f.cut_v - 1e-9;
            grid.points.push_back({p, uv_of(p)});
        }
        clipped.push_back(row);
    }
    add_tip(high_tip);
    clipped.emplace_back(rays, false);

    // Rows: tip, plan..., tip. The slot's walls, floor and the narrow bevels
    // where its floor meets the outside are flat; the egg itself is smooth.
    const std::size_t rows = plan.size() + 2;
    for (std::size_t r = 0; r + 1 < rows; ++r) {
        const bool wall = r >= 1 && r < plan.size() && plan[r - 1].u == plan[r].u;
        for (std::size_t k = 0; k < grid.columns; ++k) {
            const std::size_t next = (k + 1) % grid.columns;
            const bool cut = clipped[r][k] || clipped[r][next] || clipped[r + 1][k] || clipped[r + 1][next];
            grid.smoothing.push_back(wall || cut ? 0u : 1u);
        }
    }
    add_grid(mesh, grid);
}

}  // namespace modelgen
