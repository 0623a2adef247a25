#pragma once

#include "chess/move_script.h"
#include "chess/pgn_reader.h"
#include "chess/position.h"

#include <optional>
#include <string>
#include <vector>

namespace tovarune::chess {

struct ConvertedGame {
    std::vector<Move> moves;
    std::vector<ScriptEntry> script;
    Position finalPosition;
};

// Either a converted game or the reason it could not be converted.
struct Conversion {
    std::optional<ConvertedGame> game;
    std::string error;  // one line naming the game, the move and its text
};

// Plays the game's moves from the starting position. `gameNumber` (counted
// from 1) only names the game in the error. The viewer always starts from the
// starting position, so a game set up elsewhere is refused; a FEN tag that
// gives the starting position itself is accepted.
Conversion convertGame(const PgnGame& game, int gameNumber);

// The board after the game's last move, square name -> piece.
Placement finalPlacement(const ConvertedGame& game);

}  // namespace tovarune::chess
