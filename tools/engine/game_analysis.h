#pragma once

#include "chess/game_conversion.h"
#include "tools/engine/evaluation.h"
#include "tools/engine/uci_engine.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tovarune::engine {

// One position of the game: the one before the first move, then the one
// after each move.
struct PositionAnalysis {
    std::optional<Evaluation> evaluation;  // none for a checkmate on the board
    std::optional<chess::Move> best;       // the engine's; none when it was not asked
    std::string bestSan;
};

struct MoveVerdict {
    Judgement judgement = Judgement::Good;
    double drop = 0;                     // winning chances the mover gave away, in percentage points
    std::optional<chess::Move> better;   // after a mistake or blunder: the engine's move instead
    std::string betterSan;
};

struct GameAnalysis {
    std::vector<PositionAnalysis> positions;  // one more than the moves
    std::vector<MoveVerdict> moves;
};

struct AnalysisRequest {
    EngineSettings engine;
    Effort effort;
    // Evaluations the game already gives (from its PGN), by position as in
    // GameAnalysis::positions; those positions are not searched again.
    std::vector<std::optional<Evaluation>> known;
    std::string cachePath;  // empty: no cache
    // Engines run at once, each on positions of its own.
    std::size_t engines = 1;
    // Called after each position with the count done and the count to do.
    std::function<void(int, int)> progress;
};

struct AnalysisOutcome {
    std::optional<GameAnalysis> analysis;
    std::string error;    // why there is none; names a stop signal when one came
    std::string warning;  // the cache could not be written
};

// Evaluates every position of the moves played from `start`, from the
// cache or by the engines, each started only when a position needs it and
// always stopped before this returns, then judges each move. With a search
// by nodes, one position is searched a second time and must give the same
// answer.
AnalysisOutcome analyseGame(const chess::Position& start, const std::vector<chess::ConvertedMove>& moves,
                            const AnalysisRequest& request);

// Each move judged by the drop in its mover's winning chances from the
// position before it to the one after, mates first: the engine's own best
// move is never marked; a move that lets the other side mate, from a
// position where no mate against the mover was found, is a blunder; one
// that lets a mate the engine found slip is at least a mistake; once a mate
// against the mover was found, no move of the mover is marked. The better
// move is the best move of the position before a mistake or blunder.
std::vector<MoveVerdict> judgeMoves(const std::vector<chess::ConvertedMove>& moves,
                                    const std::vector<PositionAnalysis>& positions);

// A move as UCI writes it, "e2e4", "e7e8q", and the legal move of
// `position` so written; nothing when there is none.
std::string uciMoveText(const chess::Move& move);
std::optional<chess::Move> legalMoveOf(const chess::Position& position, const std::string& uci);

}  // namespace tovarune::engine
