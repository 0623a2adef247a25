#pragma once

#include "chess/game_conversion.h"
#include "chess/pgn_reader.h"
#include "tools/engine/game_analysis.h"

#include <string>

namespace tovarune::engine {

// The game as PGN with everything it had: its tags, introduction, moves as
// written, glyphs and comments with their commands, and its result. Added
// are the sides' accuracies as tags ([WhiteAccuracy "93.4"]), each
// position's evaluation as a [%eval] command in the move's comment (one
// already there is replaced), the judgement's glyph ($6 ?!, $2 ?, $4 ??)
// where the move has no mark of its own, and after a mistake or blunder the
// better move as a blue arrow "[%cal Bg1f3]" and in words. A checkmate on
// the board has no evaluation. Variations are not kept: the reader drops them.
std::string analysedPgn(const chess::PgnGame& game, const chess::ConvertedGame& converted,
                        const GameAnalysis& analysis);

}  // namespace tovarune::engine
