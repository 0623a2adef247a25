#pragma once

#include "chess/annotation.h"
#include "chess/move_script.h"
#include "chess/pgn_reader.h"
#include "chess/position.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tovarune::chess {

// One move as the game played it, with what the replay tools show of it.
struct ConvertedMove {
    Move move;
    std::string san;  // as a chess player writes it, "Rd8#", whatever the PGN text said
    int number = 1;   // the move number, 17 in "17. Rd8#"
    Color side = Color::White;
    int entries = 1;                    // script entries that play it: two or three for castling, two for en passant
    std::optional<Square> checkedKing;  // the king this move gives check to
    Annotation annotation;              // what the game's text says of it
};

enum class Ending : std::uint8_t { None, Checkmate, Stalemate };

// A game played once: each move, the script that plays them all (after the
// entries that set up its starting position), the board and the ending they
// reach.
struct ConvertedGame {
    std::vector<ConvertedMove> moves;
    std::vector<ScriptEntry> script;
    std::size_t setupEntries = 0;  // the script's leading entries that set up the FEN tag's position
    Position start;                // the FEN tag's position, or the starting array
    Position finalPosition;
    Ending ending = Ending::None;
    std::string introduction;           // the comments before the first move, commands taken out
    std::vector<std::string> warnings;  // malformed commands left out, one line for each kind
};

// Either a converted game or the reason it could not be converted.
struct Conversion {
    std::optional<ConvertedGame> game;
    std::string error;  // one line naming the game, the move and its text
};

// Plays the game's moves from its FEN tag's position (checked, see
// positionProblem), or from the starting position without one; Chess960 when
// its Variant tag says so. The viewer always starts from the starting array,
// so the script first sets up the position (see setupScript). `gameNumber`
// (counted from 1) only names the game in the error. A malformed command in a
// comment costs nothing but a warning.
Conversion convertGame(const PgnGame& game, int gameNumber);

// The board after the game's last move, square name -> piece.
Placement finalPlacement(const ConvertedGame& game);

}  // namespace tovarune::chess
