/*
 * Tests arrowTriangles, which turns a move between two squares into triangles for a translucent
 * arrow drawn in board x and z. The helpers measure those triangles: signed cross products give
 * areas and side tests, clip measures how much two triangles overlap, covers asks whether a point
 * lies in the shape, and widthAcross samples how wide it is across a line. ARROWS pairs straight,
 * diagonal and knight moves with their centre-to-centre path length, which pathAreaOf turns into
 * the outline's expected area. Straight and knight arrows are checked in separate tests, and
 * zero-length and far-off moves last.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tools/overlay/arrow_shape.h"

namespace {

// Square size as a float, so it mixes with BoardPoint's float coordinates without casts.
const float S = static_cast<float>(SQUARE_SIZE);

// squareNamed's result is dereferenced unchecked, so only real square names may be passed.
BoardSquare at(const char* name)
{
    return *squareNamed(name);
}

// Rank sets x and file sets z, matching where arrowTriangles places a square.
BoardPoint centreOf(BoardSquare square)
{
    return {squareCoordinate(square.rank), squareCoordinate(square.file)};
}

// Twice the signed area of triangle o, a, b, in double: for o (0,0), a (1,0), b (0,1) it is 1, and
// swapping a and b gives -1.
double cross(BoardPoint o, BoardPoint a, BoardPoint b)
{
    return (static_cast<double>(a.x) - o.x) * (static_cast<double>(b.z) - o.z) -
           (static_cast<double>(a.z) - o.z) * (static_cast<double>(b.x) - o.x);
}

// Shoelace sum about the origin; the absolute value makes winding irrelevant, so (0,0), (1,0),
// (0,1) gives 0.5 either way round, and an empty polygon gives 0.
double area(const std::vector<BoardPoint>& polygon)
{
    double twice = 0;
    for (std::size_t i = 0; i < polygon.size(); ++i)
        twice += cross({0, 0}, polygon[i], polygon[(i + 1) % polygon.size()]);
    return std::abs(twice) / 2;
}

// The part of a convex polygon inside a triangle, clipped edge by edge.
std::vector<BoardPoint> clip(std::vector<BoardPoint> polygon, BoardTriangle triangle)
{
    // Multiplying by the triangle's winding makes "inside" mean a non-negative distance for either
    // orientation; the loop ends early once nothing is left.
    const double winding = cross(triangle[0], triangle[1], triangle[2]) > 0 ? 1 : -1;
    for (int e = 0; e < 3 && !polygon.empty(); ++e) {
        const BoardPoint a = triangle[e], b = triangle[(e + 1) % 3];
        std::vector<BoardPoint> kept;
        for (std::size_t i = 0; i < polygon.size(); ++i) {
            const BoardPoint p = polygon[i], q = polygon[(i + 1) % polygon.size()];
            const double dp = winding * cross(a, b, p), dq = winding * cross(a, b, q);
            // Points on the clipping line count as inside, so triangles that only share an edge
            // leave a sliver of zero area rather than nothing.
            if (dp >= 0)
                kept.push_back(p);
            if ((dp >= 0) != (dq >= 0)) {
                // Where the edge crosses the line: with dp 1 and dq -3, t is 0.25 of the way from
                // p to q.
                const float t = static_cast<float>(dp / (dp - dq));
                kept.push_back({p.x + (q.x - p.x) * t, p.z + (q.z - p.z) * t});
            }
        }
        polygon = kept;
    }
    return polygon;
}

// A point is covered when it is inside or on the boundary of any triangle, whichever way that
// triangle winds.
bool covers(const std::vector<BoardTriangle>& triangles, BoardPoint p)
{
    return std::any_of(triangles.begin(), triangles.end(), [p](const BoardTriangle& t) {
        const double a = cross(t[0], t[1], p), b = cross(t[1], t[2], p), c = cross(t[2], t[0], p);
        return (a >= 0 && b >= 0 && c >= 0) || (a <= 0 && b <= 0 && c <= 0);
    });
}

// How much of the line through `middle` across `direction` the shape covers.
double widthAcross(const std::vector<BoardTriangle>& triangles, BoardPoint middle, BoardPoint direction)
{
    // Samples every 1e-4 from -S to S along the perpendicular; direction must be a unit vector and
    // the shape must lie within a square of middle for the count times the step to equal its
    // width.
    const BoardPoint side = {-direction.z, direction.x};
    const double step = 1e-4;
    int covered = 0;
    for (double s = -S; s <= S; s += step)
        covered += covers(triangles, {middle.x + side.x * static_cast<float>(s), middle.z + side.z * static_cast<float>(s)});
    return covered * step;
}

BoardPoint towards(BoardPoint from, BoardPoint to)
{
    const float length = std::hypot(to.x - from.x, to.z - from.z);
    return {(to.x - from.x) / length, (to.z - from.z) / length};
}

BoardPoint along(BoardPoint p, BoardPoint direction, float distance)
{
    return {p.x + direction.x * distance, p.z + direction.z * distance};
}

// Shaft rectangle from the start gap to the head's base, plus the head as a triangle of base
// ARROW_HEAD_WIDTH and height ARROW_HEAD_LENGTH.
double pathAreaOf(double pathLength)
{
    return (pathLength - ARROW_START_GAP - ARROW_TIP_GAP - ARROW_HEAD_LENGTH) * ARROW_SHAFT_WIDTH +
           ARROW_HEAD_LENGTH * ARROW_HEAD_WIDTH / 2;
}

struct ArrowCase {
    const char* from;
    const char* to;
    double pathLength;  // centre to centre along the drawn path
};

// Straight moves use the direct distance, including a1 to d2, which is not a knight jump; each
// knight jump's path is its two legs, 2S plus S.
const ArrowCase ARROWS[] = {
    {"e2", "e4", 2 * S},          {"a1", "h8", 7 * std::sqrt(2.0) * S}, {"h1", "a8", 7 * std::sqrt(2.0) * S},
    {"d4", "d5", S},              {"e5", "d4", std::sqrt(2.0) * S},     {"a1", "d2", std::sqrt(10.0) * S},
    {"g1", "f3", 3 * S},          {"b1", "d2", 3 * S},                  {"e4", "c3", 3 * S},
    {"h8", "g6", 3 * S},
};

}  // namespace

// Translucent fill blends once per pixel only if no two triangles overlap and
// they meet at whole edges: a corner of one lying inside another's edge would
// let the rasteriser's rounding cover a pixel twice or not at all.
TEST(ArrowShape, TrianglesNeverOverlapAndMeetAtWholeEdges)
{
    for (const ArrowCase& c : ARROWS) {
        const std::vector<BoardTriangle> triangles = arrowTriangles(at(c.from), at(c.to));
        const std::string name = std::string(c.from) + c.to;
        // Even the shortest arrow needs at least four triangles for shaft and head.
        ASSERT_GE(triangles.size(), 4u) << name;
        double sum = 0;
        for (const BoardTriangle& t : triangles) {
            // Each triangle must have real area, so none is degenerate.
            EXPECT_GT(area({t.begin(), t.end()}), 1e-3) << name;
            sum += area({t.begin(), t.end()});
        }
        // Every pair is clipped one against the other; any shared area above 1e-5 counts as
        // overlap.
        for (std::size_t i = 0; i < triangles.size(); ++i)
            for (std::size_t j = i + 1; j < triangles.size(); ++j)
                EXPECT_LT(area(clip({triangles[i].begin(), triangles[i].end()}, triangles[j])), 1e-5)
                    << name << " triangles " << i << " and " << j;
        // With no overlap the union's area is the sum: the outline's own area.
        EXPECT_NEAR(sum, pathAreaOf(c.pathLength), 1e-3) << name;

        // Looks for a corner lying within 1e-4 of another triangle's edge, strictly between its
        // ends; t01 is the corner's projection along the edge, 0 at a and 1 at b.
        for (const BoardTriangle& t : triangles)
            for (const BoardPoint& corner : t)
                for (const BoardTriangle& other : triangles)
                    for (int e = 0; e < 3; ++e) {
                        const BoardPoint a = other[e], b = other[(e + 1) % 3];
                        if (corner == a || corner == b)
                            continue;
                        const double length = std::hypot(b.x - a.x, b.z - a.z);
                        const double off = std::abs(cross(a, b, corner)) / length;
                        const double t01 = ((corner.x - a.x) * (b.x - a.x) + (corner.z - a.z) * (b.z - a.z)) /
                                           (length * length);
                        EXPECT_FALSE(off < 1e-4 && t01 > 1e-4 && t01 < 1 - 1e-4)
                            << name << ": a corner inside another triangle's edge";
                    }
    }
}

TEST(ArrowShape, StraightArrowRunsFromNearTheSourceToItsHeadAtTheTarget)
{
    for (const ArrowCase& c : ARROWS) {
        // Knight jumps bend, so the next test checks them instead.
        if (isKnightJump(at(c.from), at(c.to)))
            continue;
        const std::string name = std::string(c.from) + c.to;
        const std::vector<BoardTriangle> triangles = arrowTriangles(at(c.from), at(c.to));
        const BoardPoint source = centreOf(at(c.from)), target = centreOf(at(c.to));
        const BoardPoint direction = towards(source, target);
        double nearest = 1e9, farthest = -1e9;
        for (const BoardTriangle& t : triangles)
            for (const BoardPoint& p : t) {
                // Distance of each corner along the straight line from source to target.
                const double d = (p.x - source.x) * direction.x + (p.z - source.z) * direction.z;
                nearest = std::min(nearest, d);
                farthest = std::max(farthest, d);
            }
        // It starts near the source's centre and ends near the target's, short of it.
        EXPECT_NEAR(nearest, ARROW_START_GAP, 1e-4) << name;
        // The tip stops ARROW_TIP_GAP short of the target's centre.
        EXPECT_NEAR(farthest, c.pathLength - ARROW_TIP_GAP, 1e-4) << name;
        EXPECT_LT(ARROW_START_GAP, 0.25 * S);
        EXPECT_LT(ARROW_TIP_GAP, 0.25 * S);
        // A point a fifth of a square before the target lies in the head, and one just past the
        // target's centre lies outside the arrow.
        EXPECT_TRUE(covers(triangles, along(target, direction, -0.2f * S))) << name;
        EXPECT_FALSE(covers(triangles, along(target, direction, 0.01f))) << name;
        // A shaft a fifth of a square wide, a head wider than it.
        const float shaftMiddle = static_cast<float>(ARROW_START_GAP + c.pathLength - ARROW_TIP_GAP -
                                                     ARROW_HEAD_LENGTH) / 2;
        EXPECT_NEAR(widthAcross(triangles, along(source, direction, shaftMiddle), direction), S / 5, 1e-3) << name;
        // Just past the head's base, a triangular head has narrowed by the fraction 0.01 of its
        // length from its full width.
        const float headBase = static_cast<float>(c.pathLength - ARROW_TIP_GAP - ARROW_HEAD_LENGTH);
        EXPECT_NEAR(widthAcross(triangles, along(source, direction, headBase + 0.01f), direction),
                    ARROW_HEAD_WIDTH * (1 - 0.01 / ARROW_HEAD_LENGTH), 1e-3)
            << name;
        // The head is more than twice as wide as the shaft.
        EXPECT_GT(ARROW_HEAD_WIDTH, 2 * ARROW_SHAFT_WIDTH);
    }
}

// A knight's arrow turns at the square its longer leg reaches, never cutting
// across the squares between.
TEST(ArrowShape, KnightArrowBendsAlongTheLongerLegFirst)
{
    struct Case {
        const char* from;
        const char* to;
        const char* corner;
        const char* otherCorner;  // the turn taken shorter leg first
    };
    // For g1 to f3 the longer leg runs two ranks up the g-file to g3, then one file across to f3;
    // f1 would be the turn taken shorter leg first.
    for (const Case& c : {Case{"g1", "f3", "g3", "f1"}, Case{"b1", "d2", "d1", "b2"}, Case{"e4", "c3", "c4", "e3"},
                          Case{"h8", "g6", "h6", "g8"}}) {
        const std::string name = std::string(c.from) + c.to;
        ASSERT_TRUE(isKnightJump(at(c.from), at(c.to))) << name;
        const std::vector<BoardTriangle> triangles = arrowTriangles(at(c.from), at(c.to));
        const BoardPoint source = centreOf(at(c.from)), target = centreOf(at(c.to)),
                         corner = centreOf(at(c.corner)), other = centreOf(at(c.otherCorner));
        EXPECT_TRUE(covers(triangles, corner)) << name;
        EXPECT_FALSE(covers(triangles, other)) << name;
        // The midpoint of the straight source-to-target line lies half a square off both legs,
        // further than the shaft's half width, so a cut corner would cover it.
        EXPECT_FALSE(covers(triangles, {(source.x + target.x) / 2, (source.z + target.z) / 2})) << name;
        const BoardPoint first = towards(source, corner), second = towards(corner, target);
        EXPECT_TRUE(covers(triangles, along(source, first, S))) << name;
        // One square along the first leg the shaft is a fifth of a square wide, as on straight
        // arrows.
        EXPECT_NEAR(widthAcross(triangles, along(source, first, S), first), S / 5, 1e-3) << name;
        // The head comes in along the shorter leg and stops short of the target's centre.
        EXPECT_TRUE(covers(triangles, along(target, second, -ARROW_TIP_GAP - 0.01f))) << name;
        EXPECT_FALSE(covers(triangles, along(target, second, -ARROW_TIP_GAP + 0.01f))) << name;
        EXPECT_NEAR(widthAcross(triangles, along(target, second, -ARROW_TIP_GAP - ARROW_HEAD_LENGTH + 0.01f), second),
                    ARROW_HEAD_WIDTH * (1 - 0.01 / ARROW_HEAD_LENGTH), 1e-3)
            << name;
    }
    // Steps of three and one, two and two, or zero and two are rejected; only one and two is a
    // knight jump.
    EXPECT_FALSE(isKnightJump(at("a1"), at("d2")));
    EXPECT_FALSE(isKnightJump(at("a1"), at("c3")));
    EXPECT_FALSE(isKnightJump(at("a1"), at("a3")));
    EXPECT_TRUE(isKnightJump(at("a1"), at("b3")));
}

// An arrow from a square to itself points nowhere and is left out; squares
// far off the board give finite shapes rather than failing.
TEST(ArrowShape, AnArrowOfNoLengthIsNothingAndFarSquaresStayFinite)
{
    // The same square as both ends gives an empty shape.
    for (const char* square : {"a1", "e4", "h8"})
        EXPECT_TRUE(arrowTriangles(at(square), at(square)).empty()) << square;
    // Ranks and files here span the whole int range, so their differences do not fit in an int;
    // -2147483647 - 1 is written that way because 2147483648 is not an int literal. An empty shape
    // also passes, since only finiteness is checked.
    for (const auto& [from, to] : {std::pair{BoardSquare{-2147483647 - 1, 0}, BoardSquare{2147483647, 7}},
                                   std::pair{BoardSquare{2147483647, 2147483647}, BoardSquare{2147483646, 2147483645}}})
        for (const BoardTriangle& t : arrowTriangles(from, to))
            for (const BoardPoint& p : t)
                EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.z));
}
