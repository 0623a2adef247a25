/*
 * Describes the engine-analysis options as table rows, folds each option the shared reader has
 * already read and checked into an AnalysisOptions, and then judges which combinations are
 * refused. The reader enforces each row's kind and bounds, so applyAnalysisOption only stores
 * values and records which options appeared. analysisConflict reads flags that several different
 * options set, so it gives a full answer only after every given option has passed through
 * applyAnalysisOption.
 */
#include "tools/cli/analysis_options.h"

namespace {

// The heading under which the help text and the manual page list every row below; grouping
// compares headings by value.
constexpr std::string_view ANALYSIS = "Analysis";

}  // namespace

// The reader checks each row's least and most before applyAnalysisOption sees the number, so the
// casts to int there stay in range.
std::vector<OptionRow> analysisRows()
{
    return {
        {.name = "--analyse", .group = ANALYSIS,
         .help = "evaluate each position with a UCI engine: the evaluations the game lacks, inaccuracies, "
                 "mistakes and blunders marked ?!, ? and ?? where the move has no mark of its own, and after a "
                 "mistake or blunder the engine's better move as a blue arrow; answers are cached in "
                 "$XDG_CACHE_HOME/tovarune (else ~/.cache/tovarune)\n"
                 "With --analyse=optional, when the engine fails (none found, not a UCI engine, it dies, or it "
                 "does not answer within 10 s beyond its search time, 1 s for every 20000 nodes, 2 minutes a "
                 "position with --depth) go on "
                 "without the analysis after a warning; with --analyse that failure ends the run with exit "
                 "status 1. A move script is refused with --analyse (status 2): it holds no chess moves to "
                 "evaluate",
         .need = ValueNeed::Optional, .valueName = "optional", .kind = ValueKind::Choice, .choices = "optional",
         .wants = "no value but optional"},
        {.name = "--engine", .group = ANALYSIS,
         .help = "the UCI engine (default stockfish, looked for on PATH, then in /usr/games); one runs on each "
                 "core, each with 1 thread and 64 MB of hash cleared before each position",
         .need = ValueNeed::Required, .valueName = "PATH", .wants = "a program", .example = "stockfish"},
        {.name = "--analyse-time", .group = ANALYSIS,
         .help = "search each position MS milliseconds, 10 to 60000, instead; a search for a time differs "
                 "from run to run, so two analyses of the same game may not agree", .need = ValueNeed::Required,
         .valueName = "MS", .kind = ValueKind::Whole, .least = 10, .most = 60000,
         .wants = "milliseconds from 10 to 60000"},
        {.name = "--depth", .group = ANALYSIS, .help = "search each position to depth N, 1 to 60, instead",
         .need = ValueNeed::Required, .valueName = "N", .kind = ValueKind::Whole, .least = 1, .most = 60,
         .wants = "a depth from 1 to 60"},
        {.name = "--nodes", .group = ANALYSIS,
         .help = "search each position N nodes, 1000 to 100000000 (default 60000): the same game, engine and "
                 "nodes give the same analysis on every run",
         .need = ValueNeed::Required, .valueName = "N", .kind = ValueKind::Whole, .least = 1000, .most = 100000000,
         .wants = "nodes from 1000 to 100000000"},
        {.name = "--engines", .group = ANALYSIS,
         .help = "run N engines at once, 1 to 64, each on positions of its own (default one for each core); "
                 "the analysis is the same for any N",
         .need = ValueNeed::Required, .valueName = "N", .kind = ValueKind::Whole, .least = 1, .most = 64,
         .wants = "engines from 1 to 64"},
    };
}

bool applyAnalysisOption(const GivenOption& given, AnalysisOptions& options)
{
    // --analyse does not set engineOptionGiven, so on its own it never triggers the "needs
    // --analyse" refusal.
    if (isOption(given, "--analyse")) {
        options.analyse = true;
        // The OR keeps the optional form once it is seen, so "--analyse=optional --analyse" still
        // only warns on failure; any given value can only be "optional".
        options.optional = options.optional || given.valueGiven;
        return true;
    }
    // Each matched branch below falls through to set engineOptionGiven; an unmatched option
    // returns false so the caller can try another group.
    if (isOption(given, "--engine"))
        options.engine = given.value;
    else if (isOption(given, "--analyse-time")) {
        // analyseTimeMs has a nonzero default, so its value cannot show whether the option was
        // given; timeGiven records that. Depth does not need this, because 0 means unset and its
        // least is 1.
        options.analyseTimeMs = static_cast<int>(given.number);
        options.timeGiven = true;
    } else if (isOption(given, "--depth"))
        options.depth = static_cast<int>(given.number);
    else if (isOption(given, "--engines"))
        options.engines = static_cast<int>(given.number);
    else if (isOption(given, "--nodes")) {
        // nodes defaults to DEFAULT_NODES, so nodesGiven is the only sign that the option was
        // given.
        options.nodes = static_cast<long long>(given.number);
        options.nodesGiven = true;
    } else
        return false;
    // --engines reaches this line too, so it also counts as an engine option for analysisConflict.
    options.engineOptionGiven = true;
    return true;
}

std::string analysisConflict(const AnalysisOptions& options)
{
    // The first matching message wins. For example, "--depth 5 --nodes 2000" without --analyse
    // reports "--nodes needs --analyse". engines > 0 means --engines was given, since its least is
    // 1.
    if (options.engineOptionGiven && !options.analyse)
        return options.nodesGiven    ? "--nodes needs --analyse"
               : options.engines > 0 ? "--engines needs --analyse"
                                     : "--engine, --analyse-time and --depth need --analyse";
    if (options.timeGiven && options.depth > 0)
        return "--analyse-time and --depth cannot both be given";
    // At most one search limit (time, depth or nodes) may be given.
    if (options.nodesGiven && (options.timeGiven || options.depth > 0))
        return "--nodes cannot be given with --analyse-time or --depth";
    // An empty string means the options go together.
    return {};
}
