#pragma once

#include "tools/presentation/game_record.h"
#include "tools/engine/game_analysis.h"

// Adds an engine's analysis of the game to its record, the game's own
// annotations standing: each move's evaluation where the game gave none and
// the start's, the judgement's glyph where the move has no move mark ($1 to
// $6) of its own, and after a mistake or blunder the engine's
// better move as a blue arrow, unless the move's own mark calls it good
// or dubious. The analysis is of the record's moves, one
// position more than them; one of another game changes nothing.
void addAnalysis(GameRecord& record, const tovarune::engine::GameAnalysis& analysis);
