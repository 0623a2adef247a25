/*
 * Writes a game's analysis as text, one line per position, and reads such text back. Reading
 * replays the game's moves from its start, so that each best move is checked for legality in the
 * position it belongs to, and the move judgements are computed again rather than read.
 */
#include "tools/engine/analysis_text.h"

#include "chess/apply_move.h"
#include "chess/san_writer.h"

#include <sstream>

namespace tovarune::engine {

std::string analysisText(const GameAnalysis& analysis)
{
    std::string text;
    for (const PositionAnalysis& position : analysis.positions)
        text += (position.evaluation ? evalText(*position.evaluation) : "-") + " " +
                (position.best ? uciMoveText(*position.best) : "-") + "\n";
    return text;
}

std::optional<GameAnalysis> parseAnalysisText(const std::string& text, const chess::Position& start,
                                              const std::vector<chess::ConvertedMove>& moves)
{
    GameAnalysis analysis;
    std::istringstream lines(text);
    chess::Position position = start;
    for (std::string line; std::getline(lines, line);) {
        const std::size_t k = analysis.positions.size();
        if (k > moves.size())
            return std::nullopt;
        if (k > 0)
            position = chess::applyMove(position, moves[k - 1].move);
        // The text is split at the first space: "0.35 e2e4" gives "0.35" and "e2e4".
        const std::size_t space = line.find(' ');
        if (space == std::string::npos)
            return std::nullopt;
        const std::string evaluation = line.substr(0, space);
        const std::string best = line.substr(space + 1);
        PositionAnalysis& entry = analysis.positions.emplace_back();
        if (evaluation != "-" && !(entry.evaluation = parseEvalText(evaluation)))
            return std::nullopt;
        if (best == "-")
            continue;
        // A move that is not legal here is how text from another game is caught.
        entry.best = legalMoveOf(position, best);
        if (!entry.best)
            return std::nullopt;
        entry.bestSan = chess::writeSan(position, *entry.best);
    }
    // Too few lines fails as well, so empty text is never an analysis.
    if (analysis.positions.size() != moves.size() + 1)
        return std::nullopt;
    analysis.moves = judgeMoves(moves, analysis.positions);
    return analysis;
}

}  // namespace tovarune::engine
