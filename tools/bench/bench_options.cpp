#include "tools/bench/bench_options.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <vector>

#include "tools/cli/argument_reader.h"

namespace {

// Above any run anyone waits for.
constexpr int MAX_COUNT = 1000000;
constexpr double MAX_STEP_SECONDS = 1e6;

// Sets the flag the argument names; false when it names none.
bool setFlag(const Argument& argument, BenchOptions& options)
{
    const struct {
        const char* name;
        bool BenchOptions::*flag;
    } flags[] = {{"--verbose", &BenchOptions::verbose},
                 {"--quick", &BenchOptions::quick},
                 {"--check", &BenchOptions::check},
                 {"--bare-window", &BenchOptions::bareWindow}};
    const auto flag = std::find_if(std::begin(flags), std::end(flags),
                                   [&](const auto& f) { return isFlag(argument, f.name); });
    if (flag == std::end(flags))
        return false;
    options.*(flag->flag) = true;
    if (flag->flag == &BenchOptions::quick) {
        options.frames = QUICK_FRAMES;
        options.rawLoadRuns = 1;
    }
    return true;
}

// Sets the option `name` to `text`; false for a bad value. Counts are whole:
// 2.5 frames is a typing error, not 2 frames.
bool setValue(std::string_view name, std::string_view text, BenchOptions& options)
{
    if (name == "--data") {
        options.dataDirectory = text;
        return true;
    }
    if (name == "--step") {
        const std::optional<double> step = inRange(parseRealNumber(text), 0.0, MAX_STEP_SECONDS);
        if (step)
            options.secondsBetweenFrames = *step;
        return step.has_value();
    }
    const std::optional<int> count = inRange(parseWholeNumber<int>(text), 1, MAX_COUNT);
    if (count)
        (name == "--frames" ? options.frames : options.rawLoadRuns) = *count;
    return count.has_value();
}

}  // namespace

bool parseBenchOptions(int argc, char** argv, BenchOptions& options, std::string& error)
{
    ArgumentReader reader{std::vector<std::string_view>(argv + 1, argv + argc)};
    while (const std::optional<Argument> argument = nextArgument(reader)) {
        if (asksForHelp(*argument)) {
            options.help = true;
            continue;
        }
        if (setFlag(*argument, options))
            continue;
        const std::string_view name = argument->name;
        const bool known = !argument->operand &&
                           (name == "--data" || name == "--frames" || name == "--step" || name == "--load-runs");
        if (!known) {
            error = "unknown option " + std::string(argument->text);
            return false;
        }
        const std::optional<std::string_view> value = optionValue(reader, *argument);
        if (!value) {
            error = std::string(name) + " needs a value";
            return false;
        }
        if (!setValue(name, *value, options)) {
            error = "bad value for " + std::string(name) + ": " + std::string(*value);
            return false;
        }
    }
    return true;
}

const char* benchUsage()
{
    return "Usage: tovarune-bench [options]\n"
           "\n"
           "Times the viewer's start-up and frame path in a 1024x768 window and\n"
           "prints a table and one line starting with BENCH for scripts. Run it in\n"
           "the staged folder (build/stage) or name that folder with --data.\n"
           "\n"
           "  --data DIR          folder with models/, vertex.txt, fragment.txt, gameplan.txt\n"
           "  --frames N          frames timed of each kind (default 40)\n"
           "  --step SECONDS      replay time advanced between frames, 60 ticks a second (default 5)\n"
           "  --load-runs N       raw model-and-image loads timed (default 5)\n"
           "  --quick             10 frames and 1 raw load, unless given after it: a first look\n"
           "  --check             exit status 3 when a goal is not met\n"
           "  --verbose           show the viewer's own start-up messages (on standard error)\n"
           "  --bare-window       only time a bare GLUT window to its first frame (run by the bench itself)\n"
           "  --help              this text (also -h)\n"
           "\n"
           "Goals: full frame <= 30 x clear-and-swap frame; start-up to first frame\n"
           "<= 2 x (bare GLUT window to first frame + raw lib3ds parse and DevIL decode).\n";
}
