#pragma once

#include <array>
#include <vector>

#include "scene/board_geometry.h"
#include "scene/board_square.h"

// An arrow from one square to another as a flat shape on the board's top:
// a shaft a fifth of a square wide from near the source square's centre, a
// triangular head ending near the target's. A knight's jump bends, along its
// longer leg first, so it reads as the knight's path.

// A point on the board's top surface (y = 0): ranks along x, files along z.
struct BoardPoint {
    float x = 0, z = 0;
    friend bool operator==(const BoardPoint&, const BoardPoint&) = default;
};

using BoardTriangle = std::array<BoardPoint, 3>;

inline constexpr float ARROW_SHAFT_WIDTH = static_cast<float>(SQUARE_SIZE / 5);
inline constexpr float ARROW_HEAD_WIDTH = static_cast<float>(SQUARE_SIZE / 2);
inline constexpr float ARROW_HEAD_LENGTH = static_cast<float>(SQUARE_SIZE * 0.4);
inline constexpr float ARROW_START_GAP = static_cast<float>(SQUARE_SIZE * 0.15);  // from the source's centre
inline constexpr float ARROW_TIP_GAP = static_cast<float>(SQUARE_SIZE * 0.1);     // short of the target's centre

bool isKnightJump(BoardSquare from, BoardSquare to);

// The arrow's outline cut into triangles that never overlap and meet only at
// whole shared edges, so a translucent fill blends every pixel once. None
// for an arrow from a square to itself, which points nowhere.
std::vector<BoardTriangle> arrowTriangles(BoardSquare from, BoardSquare to);

// The triangles of arrowTriangles that make up the head: those meeting at its tip.
std::vector<BoardTriangle> arrowHeadTriangles(BoardSquare from, BoardSquare to);
