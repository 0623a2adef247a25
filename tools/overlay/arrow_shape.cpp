#include "tools/overlay/arrow_shape.h"

#include <cmath>
#include <cstdlib>

namespace {

BoardPoint operator+(BoardPoint a, BoardPoint b)
{
    return {a.x + b.x, a.z + b.z};
}

BoardPoint operator-(BoardPoint a, BoardPoint b)
{
    return {a.x - b.x, a.z - b.z};
}

BoardPoint operator*(BoardPoint a, float s)
{
    return {a.x * s, a.z * s};
}

float dot(BoardPoint a, BoardPoint b)
{
    return a.x * b.x + a.z * b.z;
}

// A quarter turn in the board's plane.
BoardPoint across(BoardPoint direction)
{
    return {-direction.z, direction.x};
}

BoardPoint centreOf(BoardSquare square)
{
    return {squareCoordinate(square.rank), squareCoordinate(square.file)};
}

constexpr float SHAFT_HALF = ARROW_SHAFT_WIDTH / 2;
constexpr float HEAD_HALF = ARROW_HEAD_WIDTH / 2;

// The rectangle between two edges given as their ends on the same sides.
void addQuad(std::vector<BoardTriangle>& triangles, BoardPoint a0, BoardPoint a1, BoardPoint b0, BoardPoint b1)
{
    triangles.push_back({a0, b0, b1});
    triangles.push_back({a0, b1, a1});
}

// The head on the shaft's end edge (left, right), pointing along `direction`
// to `tip`. Fanned from the tip over the shaft's end corners, so the shaft
// meets it along a whole edge.
void addHead(std::vector<BoardTriangle>& triangles, BoardPoint left, BoardPoint right, BoardPoint direction,
             BoardPoint tip)
{
    const BoardPoint base = tip - direction * ARROW_HEAD_LENGTH;
    const BoardPoint side = across(direction);
    triangles.push_back({base - side * HEAD_HALF, left, tip});
    triangles.push_back({left, right, tip});
    triangles.push_back({right, base + side * HEAD_HALF, tip});
}

// A shaft from `start` along `direction` to the head, then the head; when
// the shaft would have no length, the head alone.
void addStraight(std::vector<BoardTriangle>& triangles, BoardPoint start0, BoardPoint start1,
                 BoardPoint direction, BoardPoint tip)
{
    const BoardPoint base = tip - direction * ARROW_HEAD_LENGTH;
    const BoardPoint side = across(direction);
    const BoardPoint startMiddle = (start0 + start1) * 0.5f;
    if (dot(base - startMiddle, direction) <= 0) {
        triangles.push_back({base - side * HEAD_HALF, base + side * HEAD_HALF, tip});
        return;
    }
    const BoardPoint end0 = base - side * SHAFT_HALF, end1 = base + side * SHAFT_HALF;
    addQuad(triangles, start0, start1, end0, end1);
    addHead(triangles, end0, end1, direction, tip);
}

BoardPoint unit(BoardPoint v)
{
    const float length = std::hypot(v.x, v.z);
    return v * (1 / length);
}

}  // namespace

bool isKnightJump(BoardSquare from, BoardSquare to)
{
    const long long files = std::llabs(static_cast<long long>(to.file) - from.file);
    const long long ranks = std::llabs(static_cast<long long>(to.rank) - from.rank);
    return (files == 1 && ranks == 2) || (files == 2 && ranks == 1);
}

std::vector<BoardTriangle> arrowTriangles(BoardSquare from, BoardSquare to)
{
    std::vector<BoardTriangle> triangles;
    if (from == to)
        return triangles;
    const BoardPoint source = centreOf(from), target = centreOf(to);
    // Squares so far off the board that single precision cannot tell them apart.
    if (source == target)
        return triangles;
    if (!isKnightJump(from, to)) {
        const BoardPoint direction = unit(target - source);
        const BoardPoint start = source + direction * ARROW_START_GAP;
        const BoardPoint side = across(direction);
        addStraight(triangles, start - side * SHAFT_HALF, start + side * SHAFT_HALF, direction,
                    target - direction * ARROW_TIP_GAP);
        return triangles;
    }
    // Along the longer leg to the corner square, round it, then along the
    // shorter one. The corner is a square of its own in the outline so each
    // leg meets it along a whole edge.
    const bool ranksFirst = std::abs(to.rank - from.rank) == 2;
    const BoardPoint corner = centreOf(ranksFirst ? BoardSquare{from.file, to.rank} : BoardSquare{to.file, from.rank});
    if (corner == source || corner == target)
        return triangles;
    const BoardPoint first = unit(corner - source), second = unit(target - corner);
    const BoardPoint side = across(first);
    const BoardPoint start = source + first * ARROW_START_GAP;
    const BoardPoint near = corner - first * SHAFT_HALF, far = corner + first * SHAFT_HALF;
    const BoardPoint near0 = near - side * SHAFT_HALF, near1 = near + side * SHAFT_HALF;
    const BoardPoint far0 = far - side * SHAFT_HALF, far1 = far + side * SHAFT_HALF;
    addQuad(triangles, start - side * SHAFT_HALF, start + side * SHAFT_HALF, near0, near1);
    addQuad(triangles, near0, near1, far0, far1);
    // The corner's edge facing the second leg, its ends on the second leg's
    // sides as addStraight wants them.
    const bool turnsToSide = dot(side, second) > 0;
    const BoardPoint edgeNear = turnsToSide ? near1 : near0, edgeFar = turnsToSide ? far1 : far0;
    const bool nearOnRight = dot(edgeNear - corner, across(second)) < 0;
    addStraight(triangles, nearOnRight ? edgeNear : edgeFar, nearOnRight ? edgeFar : edgeNear, second,
                target - second * ARROW_TIP_GAP);
    return triangles;
}

std::vector<BoardTriangle> arrowHeadTriangles(BoardSquare from, BoardSquare to)
{
    std::vector<BoardTriangle> head = arrowTriangles(from, to);
    if (head.empty())
        return head;
    const BoardPoint tip = head.back()[2];
    std::erase_if(head, [&](const BoardTriangle& triangle) { return triangle[2] != tip; });
    return head;
}
