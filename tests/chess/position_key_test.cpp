#include <gtest/gtest.h>

#include "chess/apply_move.h"
#include "chess/position_key.h"
#include "chess/san.h"

// Positions reached by different move orders meet in one key.

namespace {

using namespace tovarune::chess;

Position after(std::initializer_list<const char*> moves)
{
    Position position = initialPosition();
    for (const char* san : moves)
        position = applyMove(position, resolveSan(position, san).move);
    return position;
}

Position withoutEnPassant(Position position)
{
    position.enPassant.reset();
    return position;
}

TEST(PositionKey, TranspositionsMeetAndDifferencesPart)
{
    const struct {
        Position first;
        Position second;
        bool same;
    } cases[] = {
        // The move counters differ.
        {after({"e4", "e5", "Nf3", "d6", "d4"}), after({"Nf3", "d6", "e4", "e5", "d4"}), true},
        // A double step no pawn can answer en passant, and one that a pawn can.
        {after({"e4"}), withoutEnPassant(after({"e4"})), true},
        {after({"e4", "Nf6", "e5", "d5"}), withoutEnPassant(after({"e4", "Nf6", "e5", "d5"})), false},
        // Castling rights lost by a king's walk.
        {after({"e4", "e5", "Ke2", "Ke7", "Ke1", "Ke8"}), after({"e4", "e5"}), false},
        // The side to move.
        {after({"Nf3", "Nf6", "Ng1"}), after({"Nf3", "Nf6", "Ng1", "Ng8", "Nf3"}), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(positionKey(c.first) == positionKey(c.second), c.same) << positionKey(c.first) << " / "
                                                                         << positionKey(c.second);
    EXPECT_EQ(positionKey(after({"e4", "Nf6", "e5", "d5"})), "rnbqkb1r/ppp1pppp/5n2/3pP3/8/8/PPPP1PPP/RNBQKBNR w KQkq d6");
    EXPECT_EQ(positionKey(initialPosition()), "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -");
}

}  // namespace
