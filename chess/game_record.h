#pragma once

#include "replay/game_record.h"
#include "chess/game_conversion.h"
#include "chess/pgn_reader.h"

namespace tovarune::chess {

// The record the replay tools show beside the board: the tags, each move in
// standard notation with the script lines that play it, and the ending.
GameRecord describeGame(const PgnGame& game, const ConvertedGame& converted);

}  // namespace tovarune::chess
