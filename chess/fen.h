#pragma once

#include "chess/position.h"

#include <optional>
#include <string>
#include <string_view>

namespace tovarune::chess {

// A position read from Forsyth-Edwards Notation, or why the text is not one.
struct FenReading {
    std::optional<Position> position;
    std::string error;  // one phrase, such as "2 white kings"
};

// The longest game that can be played lasts under 9000 moves (the 75-move
// rule ends it), so a larger move number is not a real game's; the counters
// are refused past these, which keeps every move number written after them
// well within an int.
constexpr int MOST_FULLMOVES = 10000;
constexpr int MOST_HALFMOVES = 2 * MOST_FULLMOVES;

// Reads FEN. The two move counters may be left off (they default to 0 and 1).
// Refuses text that is not well-formed, places pawns on the first or last
// rank or does not give each side exactly one king. Castling rights may be
// written KQkq or as the rooks' files (Shredder-FEN, "HAha"); in Chess960 K
// and Q name the outermost rook on that side of the king (X-FEN). Whether
// the rights fit the board is checked by positionProblem.
FenReading readFen(std::string_view fen, bool chess960 = false);

// The position of a well-formed standard FEN, or nothing.
std::optional<Position> positionFromFen(std::string_view fen);

// Castling rights are written KQkq when the rooks stand on the a- and
// h-files, else as the rooks' files.
std::string fenOf(const Position& position);

}  // namespace tovarune::chess
