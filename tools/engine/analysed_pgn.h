#pragma once

#include "chess/game_conversion.h"
#include "chess/pgn_reader.h"
#include "tools/engine/game_analysis.h"

#include <string>

namespace tovarune::engine {

// The game as PGN, its tags as read and its moves as chess players write
// them, each move followed by the judgement's glyph ($6 ?!, $2 ?, $4 ??) and
// a comment other programs read: "{[%eval 0.35]}", "{[%eval #-3]}"; after a
// mistake or blunder also the better move, as an arrow "[%cal Gg1f3]" and in
// words. A checkmate on the board has no evaluation.
std::string analysedPgn(const chess::PgnGame& game, const chess::ConvertedGame& converted,
                        const GameAnalysis& analysis);

}  // namespace tovarune::engine
