#pragma once

#include <array>

#include "tools/presentation/game_display.h"
#include "scene/board_square.h"
#include "scene/scene.h"

// Tints for the squares of SquareHighlights: the last move's source and
// destination and, when a king stands in check, its square.

struct MarkColour {
    float red, green, blue, alpha;
};

// Translucent, so the board's grain shows through.
inline constexpr MarkColour LAST_MOVE_COLOUR = {0.61f, 0.78f, 0.10f, 0.5f};
inline constexpr MarkColour CHECK_COLOUR = {0.90f, 0.08f, 0.05f, 0.55f};

// The square's four corners on the board's top surface (y = 0), in the
// order of a quad's outline; ranks run along x and files along z.
std::array<Vector3, 4> squareCorners(BoardSquare square);
