#pragma once

#include "chess/game_conversion.h"
#include "chess/pgn_reader.h"
#include "tools/presentation/game_record.h"

// The record the replay tools show beside the board: the game's tags as far
// as they say something, and each move as the conversion recorded it.
GameRecord gameRecordOf(const tovarune::chess::PgnGame& game, const tovarune::chess::ConvertedGame& converted);

// The board square a chess square names.
BoardSquare boardSquareOf(tovarune::chess::Square square);
