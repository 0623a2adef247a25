#pragma once

// The board's measures in world units, for the scene, the tools that mark
// or frame it and the generator that builds its model. Ranks run along x
// and files along z, rank 1 and file 'a' at the negative end; the field's
// top surface lies at y = 0.

// The playing field: eight squares a side, centred on the origin.
inline constexpr double FIELD_SIZE = 19.8;
inline constexpr double FIELD_HALF = FIELD_SIZE / 2;
inline constexpr double SQUARE_SIZE = FIELD_SIZE / 8;
// Half a square in single precision, as the square centres have always
// been placed with it.
inline constexpr float SQUARE_HALF = static_cast<float>(SQUARE_SIZE / 2);

// The wooden rim around the field, and the underside of the board.
inline constexpr double RIM_HALF = 11.2;
inline constexpr double BOARD_BOTTOM = -0.75;

// The tallest piece as the viewer shows it: a king, 3.4 units scaled by
// 1.2, rounded up.
inline constexpr double TALLEST_PIECE = 4.1;
// A pawn likewise: 1.66 units scaled by 1.2, rounded up.
inline constexpr double PAWN_HEIGHT = 2.0;

// World coordinate of the centre of board index i (0 = file 'a' or rank 1).
// Wide integer so that any rank a script names stays defined arithmetic.
float squareCoordinate(long long i);
