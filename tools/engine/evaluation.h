#pragma once

#include "chess/chess_types.h"
#include "chess/game_conversion.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tovarune::engine {

// A position's value from White's side: centipawns, or the moves to a mate
// (positive when White mates, never 0).
struct Evaluation {
    bool mate = false;
    int value = 0;
    friend bool operator==(const Evaluation&, const Evaluation&) = default;
};

// An evaluation a game's own [%eval] gave: pawns to the nearest centipawn.
Evaluation fromAnnotation(const chess::Evaluation& given);

// The evaluations the game itself gives, by position (0 the start, k after
// move k), as an analysis takes them; the start never has one, nor a
// position said to be mate already ("#0", whose side is not told).
std::vector<std::optional<Evaluation>> evaluationsGiven(const std::vector<chess::ConvertedMove>& moves);

// A UCI score is the side to move's; this turns it to White's.
Evaluation fromSideToMove(bool mate, int value, chess::Color sideToMove);

// The chance in percent, 0 to 100, that `side` wins from here: a logistic
// curve of the centipawns (capped at 10 pawns, past which nothing changes),
// and all or nothing for a mate.
double winChance(const Evaluation& evaluation, chess::Color side);

enum class Judgement : std::uint8_t { Good, Inaccuracy, Mistake, Blunder };

// A move judged by how many percentage points of winning chances the side
// that made it gave away: 10 an inaccuracy, 20 a mistake, 30 a blunder.
Judgement judgementOf(double drop);

// The glyph of a judgement: $6 "?!", $2 "?", $4 "??"; 0 for a good move.
int judgementNag(Judgement judgement);

// "0.35", "-1.20", "#3", "#-3": the value of a PGN [%eval] comment.
std::string evalText(const Evaluation& evaluation);

// The reverse of evalText; nothing for anything else.
std::optional<Evaluation> parseEvalText(std::string_view text);

}  // namespace tovarune::engine
