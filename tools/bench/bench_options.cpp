#include "tools/bench/bench_options.h"

#include <cmath>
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
        if (std::strcmp(option, "--help") == 0 || std::strcmp(option, "-h") == 0) {
            options.help = true;
            continue;
        }
        if (std::strcmp(option, "--verbose") == 0) {
            options.verbose = true;
            continue;
        }
        if (std::strcmp(option, "--quick") == 0) {
            options.quick = true;
            continue;
        }
        const bool known = std::strcmp(option, "--data") == 0 || std::strcmp(option, "--frames") == 0 ||
                           std::strcmp(option, "--step") == 0 || std::strcmp(option, "--startup-runs") == 0 ||
                           std::strcmp(option, "--load-runs") == 0;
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
        else if (std::strcmp(option, "--startup-runs") == 0)
            options.startupRuns = static_cast<int>(value);
        else
            options.rawLoadRuns = static_cast<int>(value);
    }
    return true;
}

const char* benchUsage()
{
    return "Usage: tovarune-bench [options]\n"
           "\n"
           "Measures the viewer's start-up and frame path in a 1024x768 window and\n"
           "prints a table and one line starting with BENCH for scripts. Run it in\n"
           "the staged folder (build/stage) or name that folder with --data.\n"
           "\n"
           "  --data DIR          folder with models/, vertex.txt, fragment.txt, gameplan.txt\n"
           "  --frames N          frames timed for each measurement (default 40)\n"
           "  --step SECONDS      replay time advanced between frames, 60 ticks a second (default 5)\n"
           "  --startup-runs N    start-ups timed, each in a fresh process (default 3)\n"
           "  --load-runs N       raw model-and-image loads timed (default 5)\n"
           "  --quick             frames and passes only: one start-up, no triangle or load study\n"
           "  --verbose           show the viewer's own start-up messages\n"
           "  --help              this text\n"
           "\n"
           "Goals checked: full frame <= 20 x clear-and-swap frame; start-up to first\n"
           "frame <= 2 x raw lib3ds parse and DevIL decode; own CPU < 2% of a frame.\n";
}
