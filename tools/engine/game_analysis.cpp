#include "tools/engine/game_analysis.h"

#include "chess/apply_move.h"
#include "chess/attacks.h"
#include "chess/fen.h"
#include "chess/move_generation.h"
#include "chess/san_writer.h"
#include "tools/engine/analysis_cache.h"

namespace tovarune::engine {

namespace {

// The engine, started at the first position that needs it.
struct EngineUse {
    UciEngine engine;
    bool started = false;
};

// A position's answer, from the cache or the engine; an error message, empty
// on success.
std::string answerFor(const chess::Position& position, const AnalysisRequest& request, AnalysisCache& cache,
                      EngineUse& use, CachedAnswer& answer)
{
    const std::string fen = chess::fenOf(position);
    const std::string key = cacheKey(fen, request.engine.program, effortText(request.effort));
    if (const CachedAnswer* cached = key.empty() ? nullptr : recall(cache, key)) {
        // A damaged line can name a move this position does not have: the
        // engine is asked again and the line leaves the file.
        if (cached->bestMove.empty() || legalMoveOf(position, cached->bestMove)) {
            answer = *cached;
            return {};
        }
        forget(cache, key);
    }
    if (!use.started) {
        if (std::string error = startEngine(request.engine, use.engine); !error.empty())
            return error;
        use.started = true;
    }
    SearchResult result;
    if (std::string error = searchPosition(use.engine, fen, request.effort, result); !error.empty())
        return error;
    if (!result.score)
        return use.engine.name + " gave no score for " + fen;
    answer = {fromSideToMove(result.score->mate, result.score->value, position.sideToMove), result.bestMove};
    if (!key.empty())
        remember(cache, key, answer);
    return {};
}

std::string analysePosition(const chess::Position& position, const AnalysisRequest& request, AnalysisCache& cache,
                            EngineUse& use, PositionAnalysis& analysis)
{
    const std::vector<chess::Move> legal = chess::legalMoves(position);
    if (legal.empty()) {
        if (!chess::inCheck(position, position.sideToMove))
            analysis.evaluation = Evaluation{false, 0};
        return {};
    }
    CachedAnswer answer;
    if (std::string error = answerFor(position, request, cache, use, answer); !error.empty())
        return error;
    analysis.evaluation = answer.evaluation;
    if (answer.bestMove.empty())
        return {};
    analysis.best = legalMoveOf(position, answer.bestMove);
    if (!analysis.best)
        return use.engine.name + " named an illegal move, " + answer.bestMove + ", in " + chess::fenOf(position);
    analysis.bestSan = chess::writeSan(position, *analysis.best);
    return {};
}

}  // namespace

std::optional<chess::Move> legalMoveOf(const chess::Position& position, const std::string& uci)
{
    for (const chess::Move& move : chess::legalMoves(position))
        if (uciMoveText(move) == uci)
            return move;
    return std::nullopt;
}

std::string uciMoveText(const chess::Move& move)
{
    std::string text = chess::squareName(move.from) + chess::squareName(move.to);
    if (move.promotion != chess::PieceType::None)
        text += static_cast<char>(chess::pieceLetter(move.promotion) - 'A' + 'a');
    return text;
}

AnalysisOutcome analyseGame(const chess::Position& start, const std::vector<chess::ConvertedMove>& moves,
                            const AnalysisRequest& request)
{
    AnalysisCache cache = request.cachePath.empty() ? AnalysisCache{} : readCache(request.cachePath);
    EngineUse use;
    GameAnalysis analysis;
    std::string error;
    const int total = static_cast<int>(moves.size()) + 1;
    chess::Position position = start;
    for (int k = 0; k < total && error.empty(); ++k) {
        if (k > 0)
            position = chess::applyMove(position, moves[static_cast<std::size_t>(k - 1)].move);
        PositionAnalysis& entry = analysis.positions.emplace_back();
        const std::size_t at = static_cast<std::size_t>(k);
        if (at < request.known.size() && request.known[at])
            entry.evaluation = request.known[at];
        else
            error = analysePosition(position, request, cache, use, entry);
        if (error.empty() && request.progress)
            request.progress(k + 1, total);
    }
    if (use.started)
        stopEngine(use.engine);
    // What the engine answered is kept even when it failed later on.
    const std::string warning = use.started && !request.cachePath.empty() ? writeCache(request.cachePath, cache) : "";
    if (!error.empty())
        return {std::nullopt, error, warning};
    analysis.moves = judgeMoves(moves, analysis.positions);
    return {std::move(analysis), {}, warning};
}

std::vector<MoveVerdict> judgeMoves(const std::vector<chess::ConvertedMove>& moves,
                                    const std::vector<PositionAnalysis>& positions)
{
    std::vector<MoveVerdict> verdicts;
    for (std::size_t k = 0; k < moves.size() && k + 1 < positions.size(); ++k) {
        MoveVerdict& verdict = verdicts.emplace_back();
        const PositionAnalysis& before = positions[k];
        const PositionAnalysis& after = positions[k + 1];
        if (!before.evaluation)
            continue;
        const chess::Color mover = moves[k].side;
        // No evaluation after a move: it gave checkmate, and wins outright.
        const double chanceAfter = after.evaluation ? winChance(*after.evaluation, mover) : 100.0;
        verdict.drop = winChance(*before.evaluation, mover) - chanceAfter;
        verdict.judgement = judgementOf(verdict.drop);
        if (verdict.judgement >= Judgement::Mistake && before.best && *before.best != moves[k].move) {
            verdict.better = before.best;
            verdict.betterSan = before.bestSan;
        }
    }
    return verdicts;
}

}  // namespace tovarune::engine
