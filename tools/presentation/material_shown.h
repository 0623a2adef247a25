#pragma once

#include <array>
#include <string>

#include "scene/scene.h"

// The material on the board at a tick: what each side has taken more of
// than the other, and by how many points it is ahead. Plain data; drawing
// is elsewhere.

enum class PieceKind { Pawn, Knight, Bishop, Rook, Queen };

// Pieces of each kind, indexed by PieceKind; kings are never taken and not counted.
using MaterialCounts = std::array<int, 5>;

struct MaterialShown {
    MaterialCounts whiteTook{};  // Black's pieces White has taken more of than Black has of White's
    MaterialCounts blackTook{};
    int balance = 0;  // White's points less Black's (pawn 1, knight 3, bishop 3, rook 5, queen 9)
    friend bool operator==(const MaterialShown&, const MaterialShown&) = default;
};

// The side's pieces standing on the board: a piece under way counts, one
// taken (shrinking or gone) no more; a promoted pawn counts as what it became
// once it has arrived.
MaterialCounts materialOnBoard(const Scene& scene, bool white);

MaterialShown materialShown(const Scene& scene);

// "+2" for the side ahead, nothing for the other or when level.
std::string balanceText(int balance, bool white);

// The pieces a side has taken, most valuable first, as chess symbols in the
// taken pieces' colour: "♛♞♟♟" for White's captures, "♘♙" for Black's.
std::string takenSymbols(const MaterialCounts& taken, bool takenFromBlack);
