#include "tools/bench/bench_options.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <cstdlib>
#include <cstring>

namespace {

bool readNumber(const char* text, double least, double& value)
{
    char* end = nullptr;
    value = std::strtod(text, &end);
    return end != text && *end == '\0' && value >= least && value <= 1e6;
}

}  // namespace

bool parseBenchOptions(int argc, char** argv, BenchOptions& options, std::string& error)
{
    for (int i = 1; i < argc; ++i) {
        const char* option = argv[i];
        const struct {
            const char* name;
            bool BenchOptions::*flag;
        } flags[] = {{"--help", &BenchOptions::help},       {"-h", &BenchOptions::help},
                     {"--verbose", &BenchOptions::verbose}, {"--quick", &BenchOptions::quick},
                     {"--check", &BenchOptions::check},     {"--bare-window", &BenchOptions::bareWindow}};
        const auto flag = std::find_if(std::begin(flags), std::end(flags),
                                       [&](const auto& f) { return std::strcmp(option, f.name) == 0; });
        if (flag != std::end(flags)) {
            options.*(flag->flag) = true;
            if (flag->flag == &BenchOptions::quick) {
                options.frames = QUICK_FRAMES;
                options.rawLoadRuns = 1;
            }
            continue;
        }
        const bool known = std::strcmp(option, "--data") == 0 || std::strcmp(option, "--frames") == 0 ||
                           std::strcmp(option, "--step") == 0 || std::strcmp(option, "--load-runs") == 0;
        if (!known) {
            error = std::string("unknown option ") + option;
            return false;
        }
        if (i + 1 == argc) {
            error = std::string(option) + " needs a value";
            return false;
        }
        const char* text = argv[++i];
        if (std::strcmp(option, "--data") == 0) {
            options.dataDirectory = text;
            continue;
        }
        double value = 0;
        const bool step = std::strcmp(option, "--step") == 0;
        // Counts are whole: 2.5 frames is a typing error, not 2 frames.
        if (!readNumber(text, step ? 0 : 1, value) || (!step && value != std::floor(value))) {
            error = std::string("bad value for ") + option + ": " + text;
            return false;
        }
        if (std::strcmp(option, "--frames") == 0)
            options.frames = static_cast<int>(value);
        else if (step)
            options.secondsBetweenFrames = value;
        else
            options.rawLoadRuns = static_cast<int>(value);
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
           "  --help              this text\n"
           "\n"
           "Goals: full frame <= 30 x clear-and-swap frame; start-up to first frame\n"
           "<= 2 x (bare GLUT window to first frame + raw lib3ds parse and DevIL decode).\n";
}
