#pragma once

#include "chess/chess_types.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tovarune::chess {

// The colours of the marks study boards draw (G, R, Y and B in their comments).
enum class MarkColor : std::uint8_t { Green, Red, Yellow, Blue };

struct BoardArrow {
    MarkColor color = MarkColor::Green;
    Square from = 0;
    Square to = 0;
    friend bool operator==(const BoardArrow&, const BoardArrow&) = default;
};

struct SquareMark {
    MarkColor color = MarkColor::Green;
    Square square = 0;
    friend bool operator==(const SquareMark&, const SquareMark&) = default;
};

// An engine's judgement from White's side: pawns ahead, or a mate in so many
// moves (negative when Black mates).
struct Evaluation {
    enum class Kind : std::uint8_t { Pawns, Mate };
    Kind kind = Kind::Pawns;
    double pawns = 0;  // for Kind::Pawns
    int mateIn = 0;    // for Kind::Mate
    friend bool operator==(const Evaluation&, const Evaluation&) = default;
};

// What an annotated game says about one move besides the move itself.
struct Annotation {
    std::vector<int> nags;  // numeric annotation glyphs, "!!" as 3
    std::string comment;    // the comments' text, commands taken out, one space between words
    std::vector<BoardArrow> arrows;
    std::vector<SquareMark> squares;
    std::optional<double> clockSeconds;  // the mover's clock after the move
    std::optional<Evaluation> evaluation;
    friend bool operator==(const Annotation&, const Annotation&) = default;
};

}  // namespace tovarune::chess
