#include "tools/cli/analysis_options.h"

namespace {

std::string quoted(std::string_view value)
{
    return "\"" + std::string(value) + "\"";
}

// Empty when the value was taken, else why not.
std::string readValue(std::string_view name, std::string_view value, AnalysisOptions& options)
{
    options.engineOptionGiven = true;
    if (name == "--engine") {
        options.engine = value;
        return value.empty() ? "--engine needs a program" : "";
    }
    if (name == "--analyse-time") {
        const std::optional<int> time = inRange(parseWholeNumber<int>(value), 10, 60000);
        if (!time)
            return "--analyse-time needs milliseconds from 10 to 60000, not " + quoted(value);
        options.analyseTimeMs = *time;
        options.timeGiven = true;
        return {};
    }
    const std::optional<int> depth = inRange(parseWholeNumber<int>(value), 1, 60);
    if (!depth)
        return "--depth needs a depth from 1 to 60, not " + quoted(value);
    options.depth = *depth;
    return {};
}

}  // namespace

std::optional<std::string> readAnalysisOption(ArgumentReader& reader, const Argument& argument,
                                              AnalysisOptions& options)
{
    if (argument.operand)
        return std::nullopt;
    if (argument.name == "--analyse") {
        if (!argument.inlineValue) {
            options.analyse = true;
            return std::string();
        }
        if (*argument.inlineValue != "optional")
            return "--analyse takes no value but optional, not " + quoted(*argument.inlineValue);
        options.analyse = options.optional = true;
        return std::string();
    }
    const std::string_view name = argument.name;
    if (name != "--engine" && name != "--analyse-time" && name != "--depth")
        return std::nullopt;
    const std::optional<std::string_view> value = optionValue(reader, argument);
    if (!value)
        return std::string(name) + " needs a value";
    return readValue(name, *value, options);
}

std::string analysisConflict(const AnalysisOptions& options)
{
    if (options.engineOptionGiven && !options.analyse)
        return "--engine, --analyse-time and --depth need --analyse";
    if (options.timeGiven && options.depth > 0)
        return "--analyse-time and --depth cannot both be given";
    return {};
}

std::string_view analysisUsageText()
{
    return R"(      --analyse       evaluate each position with a UCI engine: the
                      evaluations the game lacks, inaccuracies, mistakes
                      and blunders marked ?!, ? and ?? where the move has
                      no mark of its own, and after a mistake or blunder
                      the engine's better move as a blue arrow; answers
                      are cached in $XDG_CACHE_HOME/tovarune (else
                      ~/.cache/tovarune)
      --analyse=optional
                      the same, but when the engine fails (none found,
                      not a UCI engine, it dies, or it does not answer
                      within 10 s beyond its search time, 2 minutes a
                      position with --depth) go on without the analysis
                      after a warning; with --analyse that failure ends
                      the run with exit status 1. A move script is
                      refused with --analyse (status 2): it holds no
                      chess moves to evaluate
      --engine PATH   the UCI engine (default stockfish, looked for on
                      PATH, then in /usr/games); it runs with 2 threads
                      and 64 MB of hash
      --analyse-time MS
                      search each position MS milliseconds, 10 to 60000
                      (default 200)
      --depth N       search each position to depth N, 1 to 60, instead
)";
}
