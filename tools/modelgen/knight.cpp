#include "tools/modelgen/foot.h"
#include "tools/modelgen/lathe.h"
#include "tools/modelgen/loft.h"
#include "tools/modelgen/pieces.h"
#include "tools/modelgen/spline.h"
#include "tools/modelgen/tuning.h"

#include <algorithm>
#include <cmath>

namespace modelgen {

namespace {

// The horse is built from overlapping closed solids standing on a turned
// plinth: an arched neck, the head hanging forward from the poll, a tufted
// mane along the crest and two ears. Each of neck and head is lofted between
// two outlines of the side view (x forward, z up), so the silhouette a
// player knows is drawn directly. The horse is built facing +x, then turned
// to face +y, the a-file: seen from White's side the white knights show their
// profile facing left, as in a printed diagram, and the black ones, turned
// half round with the other black pieces, do the same for Black.

const std::vector<Vec3> crest{
    {-0.40, 0.0, 0.40}, {-0.43, 0.0, 0.85}, {-0.38, 0.0, 1.35}, {-0.25, 0.0, 1.80}, {-0.06, 0.0, 2.10}};
const std::vector<Vec3> throat{
    {0.30, 0.0, 0.40}, {0.37, 0.0, 0.78}, {0.25, 0.0, 1.12}, {0.14, 0.0, 1.40}, {0.14, 0.0, 1.70}};
const std::vector<Vec2> neck_width{{0.0, 0.29}, {0.3, 0.27}, {0.7, 0.23}, {1.0, 0.20}};

const std::vector<Vec3> forehead{
    {-0.08, 0.0, 2.24}, {0.16, 0.0, 2.12}, {0.44, 0.0, 1.90}, {0.66, 0.0, 1.70}, {0.78, 0.0, 1.58}};
const std::vector<Vec3> jaw{
    {0.02, 0.0, 1.62}, {0.22, 0.0, 1.40}, {0.44, 0.0, 1.42}, {0.58, 0.0, 1.47}, {0.70, 0.0, 1.36}};
const std::vector<Vec2> head_width{{0.0, 0.21}, {0.25, 0.23}, {0.5, 0.19}, {0.8, 0.155}, {1.0, 0.165}};

// Sections spanning from one outline to the other at matching parameters;
// the section's front extent points at `to`.
std::vector<LoftSample> between(const std::vector<Vec3>& from, const std::vector<Vec3>& to,
                                const std::vector<Vec2>& half_width, int rings, double exponent)
{
    std::vector<LoftSample> samples;
    for (int i = 0; i <= rings; ++i) {
        const double t = static_cast<double>(i) / rings;
        const Vec3 a = spline_at(from, t);
        const Vec3 b = spline_at(to, t);
        const Vec3 across = normalize(b - a);
        // The ring lies in the plane of the outline points and y; its normal
        // must point the way the rings advance.
        Vec3 tangent{-across.z, 0.0, across.x};
        const double dt = 1e-3;
        const double ahead = t + dt <= 1.0 ? 1.0 : -1.0;
        const Vec3 next = (spline_at(from, t + ahead * dt) + spline_at(to, t + ahead * dt)) * 0.5;
        if (dot(tangent, next - (a + b) * 0.5) * ahead < 0.0)
            tangent = tangent * -1.0;
        const double half = 0.5 * length(b - a);
        samples.push_back({(a + b) * 0.5, tangent, across, {half, half, keyed(half_width, t), exponent}});
    }
    return samples;
}

// Closes a loft end with a dome `depth` long, or flat when depth is zero.
void close_end(std::vector<LoftSample>& samples, bool at_start, double depth, int steps)
{
    const LoftSample end = at_start ? samples.front() : samples.back();
    const Vec3 out = normalize(end.tangent) * (at_start ? -1.0 : 1.0);
    std::vector<LoftSample> cap;
    for (int i = 1; i <= steps; ++i) {
        const double s = static_cast<double>(i) / steps;
        const double k = std::sqrt(std::max(0.0, 1.0 - s * s));
        LoftSample ring = end;
        ring.centre = end.centre + out * (depth * s);
        ring.section.front *= k;
        ring.section.back *= k;
        ring.section.half_width *= k;
        cap.push_back(ring);
    }
    if (at_start)
        samples.insert(samples.begin(), cap.rbegin(), cap.rend());
    else
        samples.insert(samples.end(), cap.begin(), cap.end());
}

void add_neck(Mesh& mesh)
{
    std::vector<LoftSample> samples = between(crest, throat, neck_width, tuning::knight_neck_rings, 2.3);
    close_end(samples, true, 0.0, 1);
    close_end(samples, false, 0.0, 1);
    LoftStyle style;
    style.ring_points = tuning::knight_ring_points;
    style.flat_start = true;
    style.flat_end = true;
    add_loft(mesh, samples, style);
}

void add_head(Mesh& mesh)
{
    std::vector<LoftSample> samples = between(forehead, jaw, head_width, tuning::knight_head_rings, 2.5);
    close_end(samples, true, 0.12, 2);
    close_end(samples, false, 0.07, 2);
    LoftStyle style;
    style.ring_points = tuning::knight_ring_points;
    add_loft(mesh, samples, style);
}

// The mane follows the crest, standing out from it in tufts.
void add_mane(Mesh& mesh)
{
    std::vector<Vec3> line;
    for (int i = 0; i <= 40; ++i)
        line.push_back(spline_at(crest, 0.12 + 0.88 * i / 40.0));
    line.push_back({0.0, 0.0, 2.24});

    const int rings = tuning::knight_mane_rings;
    const double tufts = 6.0;
    std::vector<LoftSample> samples;
    for (int i = 0; i <= rings; ++i) {
        const double t = static_cast<double>(i) / rings;
        const Vec3 tangent = spline_tangent(line, t);
        const Vec3 outward{-tangent.z, 0.0, tangent.x};
        const double tuft = 0.5 + 0.5 * std::cos(2.0 * pi * std::fmod(t * tufts, 1.0));
        const double taper = std::min({1.0, 0.4 + t / 0.15, 0.4 + (1.0 - t) / 0.1});
        const Section s{(0.07 + 0.06 * tuft) * taper, 0.06 * taper, (0.075 - 0.01 * tuft) * taper, 2.0};
        samples.push_back({spline_at(line, t) - outward * 0.02, tangent, outward, s});
    }
    close_end(samples, true, 0.05, 2);
    close_end(samples, false, 0.05, 2);
    LoftStyle style;
    style.ring_points = tuning::knight_mane_ring_points;
    add_loft(mesh, samples, style);
}

void add_ear(Mesh& mesh, double side)
{
    const Vec3 base{0.0, side * 0.10, 2.12};
    const Vec3 tip{-0.06, side * 0.15, 2.47};
    const Vec3 axis = tip - base;
    std::vector<LoftSample> samples;
    for (const double t : {0.0, 0.0, 0.3, 0.6, 0.85, 1.0}) {
        const double k = samples.empty() ? 0.0 : std::pow(1.0 - t, 0.6);
        samples.push_back({base + axis * t, axis, {1.0, 0.0, 0.0}, {0.085 * k, 0.06 * k, 0.05 * k, 2.0}});
    }
    LoftStyle style;
    style.ring_points = tuning::knight_ear_ring_points;
    style.flat_start = true;
    style.flat_end = true;
    add_loft(mesh, samples, style);
}

// Adds a part moved `forward` along +x.
template <typename Build>
void add_part(Mesh& mesh, Build build, double forward)
{
    const std::size_t first = mesh.points.size();
    build(mesh);
    for (std::size_t i = first; i < mesh.points.size(); ++i)
        mesh.points[i].x += forward;
}

}  // namespace

Mesh build_knight()
{
    Profile p;
    add_foot(p, 0.74);
    add_bead(p, 0.03, 2);
    line_to(p, 0.46, 0.31);
    curve_to(p, 0.44, 0.39, 0.53, 0.43, 2);
    crease(p);
    line_to(p, 0.53, 0.48);
    line_to(p, 0.0, 0.48);

    Mesh mesh;
    add_lathe(mesh, p, rings_by_radius(p));
    // The neck and mane stand a little behind the plinth's middle and the
    // head reaches a little beyond it, so the profile spans most of the
    // plinth's width plus the muzzle.
    add_part(mesh, add_neck, -0.1);
    add_part(mesh, add_mane, -0.1);
    add_part(mesh, add_head, 0.14);
    add_part(mesh, [](Mesh& m) { add_ear(m, 1.0); }, 0.14);
    add_part(mesh, [](Mesh& m) { add_ear(m, -1.0); }, 0.14);
    rotate_quarter_turn(mesh);
    return mesh;
}

}  // namespace modelgen
