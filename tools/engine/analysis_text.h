#pragma once

#include "chess/game_conversion.h"
#include "tools/engine/game_analysis.h"

#include <optional>
#include <string>

namespace tovarune::engine {

// An analysis as text, to hand it to another process of the same tool: a
// line a position, its evaluation as in [%eval] ("-" for none) and the
// engine's best move in UCI ("-" for none).
std::string analysisText(const GameAnalysis& analysis);

// The analysis the text holds, checked against the game it was made for
// (its start and moves) and its moves judged again; nothing when the text is
// damaged or of another game.
std::optional<GameAnalysis> parseAnalysisText(const std::string& text, const chess::Position& start,
                                              const std::vector<chess::ConvertedMove>& moves);

}  // namespace tovarune::engine
