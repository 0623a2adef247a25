#include "tools/engine/game_analysis.h"

#include "chess/apply_move.h"
#include "chess/attacks.h"
#include "chess/fen.h"
#include "chess/move_generation.h"
#include "chess/san_writer.h"
#include "tools/engine/analysis_cache.h"

#include <algorithm>
#include <mutex>
#include <thread>

namespace tovarune::engine {

namespace {

// The engine, started at the first position that needs it.
struct EngineUse {
    UciEngine engine;
    bool started = false;
};

// What the engines share: the cache, the next position to take, and how
// many are done. Each engine searches the positions it takes with a fresh
// hash, so which engine takes which does not change an answer.
struct SharedWork {
    std::mutex lock;
    AnalysisCache cache;
    std::size_t next = 0;
    int done = 0;
    bool failed = false;
};

// The engine's answer for a position; an error message, empty on success.
std::string searched(const chess::Position& position, const AnalysisRequest& request, EngineUse& use,
                     CachedAnswer& answer)
{
    if (!use.started) {
        if (std::string error = startEngine(request.engine, use.engine); !error.empty())
            return error;
        use.started = true;
    }
    const std::string fen = chess::fenOf(position);
    SearchResult result;
    if (std::string error = searchPosition(use.engine, fen, request.effort, result); !error.empty())
        return error;
    if (!result.score)
        return use.engine.name + " gave no score for " + fen;
    answer = {fromSideToMove(result.score->mate, result.score->value, position.sideToMove), result.bestMove};
    return {};
}

// A position's answer, from the cache or the engine; an error message, empty
// on success. `fresh` tells whether the engine gave it.
std::string answerFor(const chess::Position& position, const AnalysisRequest& request, SharedWork& work,
                      EngineUse& use, CachedAnswer& answer, bool& fresh)
{
    const std::string key = cacheKey(chess::fenOf(position), request.engine.program, effortText(request.effort));
    fresh = false;
    if (!key.empty()) {
        const std::lock_guard<std::mutex> held(work.lock);
        if (const CachedAnswer* cached = recall(work.cache, key)) {
            // A damaged line can name a move this position does not have: the
            // engine is asked again and the line leaves the file.
            if (cached->bestMove.empty() || legalMoveOf(position, cached->bestMove)) {
                answer = *cached;
                return {};
            }
            forget(work.cache, key);
        }
    }
    if (std::string error = searched(position, request, use, answer); !error.empty())
        return error;
    fresh = true;
    if (!key.empty()) {
        const std::lock_guard<std::mutex> held(work.lock);
        remember(work.cache, key, answer);
    }
    return {};
}

std::string analysePosition(const chess::Position& position, const AnalysisRequest& request, SharedWork& work,
                            EngineUse& use, PositionAnalysis& analysis, bool& fresh)
{
    fresh = false;
    const std::vector<chess::Move> legal = chess::legalMoves(position);
    if (legal.empty()) {
        if (!chess::inCheck(position, position.sideToMove))
            analysis.evaluation = Evaluation{false, 0};
        return {};
    }
    CachedAnswer answer;
    if (std::string error = answerFor(position, request, work, use, answer, fresh); !error.empty())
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

// One engine's share: positions taken in turn until none is left or one failed.
struct Worker {
    EngineUse use;
    std::vector<std::size_t> fresh;  // the positions this engine searched
};

void work(const std::vector<chess::Position>& positions, const AnalysisRequest& request, SharedWork& shared,
          GameAnalysis& analysis, std::vector<std::string>& errors, Worker& worker)
{
    for (;;) {
        std::size_t at = 0;
        {
            const std::lock_guard<std::mutex> held(shared.lock);
            if (shared.failed || shared.next == positions.size())
                return;
            at = shared.next++;
        }
        bool fresh = false;
        PositionAnalysis& entry = analysis.positions[at];
        if (at < request.known.size() && request.known[at])
            entry.evaluation = request.known[at];
        else
            errors[at] = analysePosition(positions[at], request, shared, worker.use, entry, fresh);
        if (fresh)
            worker.fresh.push_back(at);
        const std::lock_guard<std::mutex> held(shared.lock);
        if (!errors[at].empty()) {
            shared.failed = true;
            return;
        }
        ++shared.done;
        if (request.progress)
            request.progress(shared.done, static_cast<int>(positions.size()));
    }
}

// The first position an engine searched by nodes is searched again by an
// engine started anew: one whose answers differ cannot give the same
// analysis twice.
std::string checkRepeatable(const std::vector<chess::Position>& positions, const AnalysisRequest& request,
                            const GameAnalysis& analysis, const std::vector<Worker>& workers)
{
    std::optional<std::size_t> first;
    for (const Worker& worker : workers)
        if (!worker.fresh.empty() && (!first || worker.fresh.front() < *first))
            first = worker.fresh.front();
    if (!first || request.effort.nodes <= 0 || request.effort.depth > 0)
        return {};
    EngineUse again;
    CachedAnswer answer;
    std::string error = searched(positions[*first], request, again, answer);
    if (again.started)
        stopEngine(again.engine);
    if (!error.empty())
        return error;
    const PositionAnalysis& before = analysis.positions[*first];
    const std::string bestBefore = before.best ? uciMoveText(*before.best) : "none";
    if (answer.evaluation == before.evaluation && answer.bestMove == (before.best ? bestBefore : ""))
        return {};
    return again.engine.name + " is not repeatable: at " + std::to_string(request.effort.nodes) +
           " nodes it gave " + bestBefore + " " + evalText(*before.evaluation) + ", then " +
           (answer.bestMove.empty() ? "none" : answer.bestMove) + " " + evalText(answer.evaluation) + ", for " +
           chess::fenOf(positions[*first]);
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
    SharedWork shared;
    if (!request.cachePath.empty())
        shared.cache = readCache(request.cachePath);
    std::vector<chess::Position> positions{start};
    for (const chess::ConvertedMove& move : moves)
        positions.push_back(chess::applyMove(positions.back(), move.move));
    GameAnalysis analysis;
    analysis.positions.resize(positions.size());
    std::vector<std::string> errors(positions.size());
    std::vector<Worker> workers(std::clamp<std::size_t>(request.engines, 1, positions.size()));
    {
        std::vector<std::jthread> threads;
        // An engine ends with the thread that started it, so each thread
        // stops its own.
        for (std::size_t w = 1; w < workers.size(); ++w)
            threads.emplace_back([&, w] {
                work(positions, request, shared, analysis, errors, workers[w]);
                if (workers[w].use.started)
                    stopEngine(workers[w].use.engine);
            });
        work(positions, request, shared, analysis, errors, workers[0]);
    }
    // The first failure in the game's order is the one told.
    std::string error;
    for (const std::string& failure : errors)
        if (error.empty())
            error = failure;
    if (error.empty())
        error = checkRepeatable(positions, request, analysis, workers);
    bool started = false;
    for (Worker& worker : workers)
        if (worker.use.started) {
            stopEngine(worker.use.engine);
            started = true;
        }
    // What the engines answered is kept even when one failed later on.
    const std::string warning =
        started && !request.cachePath.empty() ? writeCache(request.cachePath, shared.cache) : "";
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
        // The engine's own move is the line its evaluation stands for: a
        // second search of the position after it may say otherwise, but
        // only by searching less of the same line.
        if (before.best && *before.best == moves[k].move)
            continue;
        const chess::Color mover = moves[k].side;
        // No evaluation after a move: it gave checkmate, and wins outright.
        const double chanceAfter = after.evaluation ? winChance(*after.evaluation, mover) : 100.0;
        verdict.drop = winChance(*before.evaluation, mover) - chanceAfter;
        verdict.judgement = judgementOf(verdict.drop);
        const int sign = mover == chess::Color::White ? 1 : -1;
        const bool matedBefore = before.evaluation->mate && before.evaluation->value * sign < 0;
        const bool matingBefore = before.evaluation->mate && before.evaluation->value * sign > 0;
        const bool matedAfter = after.evaluation && after.evaluation->mate && after.evaluation->value * sign < 0;
        const bool matingAfter = !after.evaluation || (after.evaluation->mate && after.evaluation->value * sign > 0);
        // A mate against the mover found earlier: every defence is lost
        // already and none is marked for it.
        if (matedBefore)
            verdict = MoveVerdict{};
        else if (matedAfter)
            verdict.judgement = Judgement::Blunder;
        else if (matingBefore && !matingAfter)
            verdict.judgement = std::max(verdict.judgement, Judgement::Mistake);
        if (verdict.judgement >= Judgement::Mistake && before.best) {
            verdict.better = before.best;
            verdict.betterSan = before.bestSan;
        }
    }
    return verdicts;
}

}  // namespace tovarune::engine
