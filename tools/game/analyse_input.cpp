/*
 * Runs a chess engine over a game's positions and adds what it finds to the game's record.
 * analyseInput refuses input without a PGN record. Otherwise it calls analyseMoves, which finds
 * the engine, builds an AnalysisRequest (effort, engine count, cache path, the game's own
 * evaluations, a progress callback) and runs analyseGame behind a progress bar. Once the run
 * returns, a pending stop signal wins over any outcome. Otherwise a failure becomes an error, or
 * only a warning under --analyse=optional, and a success is added to the record.
 */
#include "tools/game/analyse_input.h"

#include "tools/game/analysis_record.h"
#include "tools/process/progress_bar.h"
#include "tools/process/stop_signals.h"
#include "tools/engine/analysis_cache.h"
#include "tools/engine/engine_path.h"

#include <algorithm>
#include <thread>

namespace engine = tovarune::engine;

namespace {

// Under an optional analysis the result keeps status 0 and no error, so the caller goes on with
// just the warning; otherwise it carries status 1 and the engine's error.
InputAnalysis failed(const AnalysisOptions& options, const std::string& error)
{
    InputAnalysis result;
    if (options.optional)
        result.warnings.push_back("the game is shown without an analysis: " + error);
    else
        result = {std::nullopt, error, 1, 0, {}};
    return result;
}

}  // namespace

engine::AnalysisOutcome analyseMoves(const tovarune::chess::Position& start,
                                     const std::vector<tovarune::chess::ConvertedMove>& moves,
                                     const AnalysisOptions& options)
{
    const engine::EnginePath found = engine::findEngine(options.engine);
    if (found.path.empty())
        return {std::nullopt, found.error, {}};
    engine::AnalysisRequest request;
    request.engine.program = found.path;
    // Nodes unless a time or a depth was asked for: only they repeat.
    const bool byNodes = !options.timeGiven && options.depth == 0;
    // The effort is time, depth and node limits; with a depth of 20 given, byNodes is false and
    // the node limit passed is 0.
    request.effort = {options.analyseTimeMs, options.depth, byNodes ? options.nodes : 0};
    // hardware_concurrency may report 0, so the max keeps at least one engine.
    request.engines = options.engines > 0 ? static_cast<std::size_t>(options.engines)
                                          : std::max(1u, std::thread::hardware_concurrency());
    request.cachePath = engine::defaultCachePath();
    // The game's own evaluations stand; only the positions without one are searched.
    request.known = engine::evaluationsGiven(moves);
    // One position before the moves and one after each: 40 moves give 41 positions.
    const ProgressBar bar = startProgress(static_cast<int64_t>(moves.size()) + 1, "positions");
    // The bar is captured by reference and lives until endProgress below, so the callback is good
    // only while analyseGame runs here.
    request.progress = [&bar](int done, int) { showProgress(bar, done); };
    engine::AnalysisOutcome outcome = engine::analyseGame(start, moves, request);
    endProgress(bar);
    return outcome;
}

InputAnalysis analyseInput(GameInput& input, const AnalysisOptions& options)
{
    if (!options.analyse)
        return {};
    if (!input.record)
        return {std::nullopt, "--analyse needs a PGN game: a move script has no chess moves to evaluate", 2, 0, {}};
    engine::AnalysisOutcome outcome = analyseMoves(input.start, input.moves, options);
    InputAnalysis result;
    // A stop signal discards even a finished analysis; SIGINT (2) gives status 130.
    if (const int signal = stopSignal(); signal != 0) {
        result.stopSignal = signal;
        result.status = 128 + signal;
        result.error = std::string("stopped by ") + stopSignalName(signal);
        return result;
    }
    if (!outcome.analysis)
        result = failed(options, outcome.error);
    else
        addAnalysis(*input.record, *outcome.analysis);
    // The engine's warning goes first, ahead of the one failed may have added.
    if (!outcome.warning.empty())
        result.warnings.insert(result.warnings.begin(), outcome.warning);
    // addAnalysis has already read the analysis, so it is moved out only now; after a failure this
    // leaves it empty.
    result.analysis = std::move(outcome.analysis);
    return result;
}
