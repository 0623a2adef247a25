/*
 * Adds an axis-aligned box to a mesh as six quads, one per face. Each face gets four points of its
 * own rather than sharing corners with other faces. Its texture coordinates start at 0.25 and grow
 * with the face's size.
 */
#include "tools/modelgen/box.h"

#include <array>

namespace modelgen {

namespace {

// Maps 0 to x and 1 to y; any other value gives z.
double& axis(Vec3& v, int a) { return a == 0 ? v.x : a == 1 ? v.y : v.z; }

}  // namespace

void add_box(Mesh& mesh, Vec3 low, Vec3 high)
{
    // For each face: the axis it faces along, which end, and the two axes
    // spanning it, ordered so their cross product points outward.
    struct Side {
        int normal;
        bool high_end;
        int u;
        int v;
    };
    // Worked check: the +x face spans y then z, and y × z = +x; the -x face spans z then y, and z
    // × y = -x. So every face's normal points outward.
    constexpr std::array<Side, 6> sides{{{0, true, 1, 2},
                                         {0, false, 2, 1},
                                         {1, true, 2, 0},
                                         {1, false, 0, 2},
                                         {2, true, 0, 1},
                                         {2, false, 1, 0}}};
    const Vec3 size = high - low;
    for (const Side& side : sides) {
        std::array<std::uint32_t, 4> corner{};
        constexpr std::array<std::array<int, 2>, 4> steps{{{0, 0}, {1, 0}, {1, 1}, {0, 1}}};
        for (std::size_t i = 0; i < 4; ++i) {
            Vec3 p = low;
            Vec3 extent = size;
            // On the high face the point moves to the far end of the normal axis; on the low face
            // it stays at low.
            axis(p, side.normal) += side.high_end ? axis(extent, side.normal) : 0.0;
            axis(p, side.u) += steps[i][0] * axis(extent, side.u);
            axis(p, side.v) += steps[i][1] * axis(extent, side.v);
            // u and v are 0.25 plus half the extent covered. For example, a bar 0.13 wide gives u
            // from 0.25 to 0.315.
            const Vec2 uv{0.25 + 0.5 * steps[i][0] * axis(extent, side.u),
                          0.25 + 0.5 * steps[i][1] * axis(extent, side.v)};
            corner[i] = add_point(mesh, p, uv);
        }
        add_quad(mesh, corner[0], corner[1], corner[2], corner[3], 0);
    }
}

}  // namespace modelgen
