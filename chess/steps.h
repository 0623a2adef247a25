#pragma once

#include "chess/chess_types.h"

#include <array>

namespace tovarune::chess {

// One step across the board, in files and ranks.
struct Step {
    int file;
    int rank;
};

inline constexpr std::array<Step, 8> knightSteps = {
    {{1, 2}, {2, 1}, {2, -1}, {1, -2}, {-1, -2}, {-2, -1}, {-2, 1}, {-1, 2}}};
inline constexpr std::array<Step, 8> kingSteps = {
    {{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}}};
inline constexpr std::array<Step, 4> diagonalSteps = {{{1, 1}, {-1, 1}, {-1, -1}, {1, -1}}};
inline constexpr std::array<Step, 4> straightSteps = {{{1, 0}, {0, 1}, {-1, 0}, {0, -1}}};

// The rank direction in which `color`'s pawns advance.
constexpr int pawnDirection(Color color) { return color == Color::White ? 1 : -1; }

}  // namespace tovarune::chess
