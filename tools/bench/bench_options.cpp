/*
 * Describes the bench's command line as one option table built once, parses argv against it and
 * applies each given option in order to BenchOptions; benchUsage renders the same table as help.
 * The last game-input row, the measurement rows and the verbose and help rows are joined, then the
 * --data help is rewritten for the bench.
 */
#include "tools/bench/bench_options.h"

#include <vector>

#include "tools/cli/option_groups.h"

namespace {

// Above any run anyone waits for. Counts are whole: 2.5 frames is a typing
// error, not 2 frames.
constexpr int MAX_COUNT = 1000000;
// The wants texts below spell these bounds out by hand, so changing either bound needs them
// changed too.
constexpr double MAX_STEP_SECONDS = 1e6;
constexpr std::string_view MEASURE = "Measurement";

std::vector<OptionRow> benchRows()
{
    // --step's least of 0 lets frames be timed with no replay time between them.
    std::vector<OptionRow> rows = joinRows({
        {gameInputRows().back()},
        {{.name = "--frames", .group = MEASURE, .help = "frames timed of each kind (default 40)",
          .need = ValueNeed::Required, .valueName = "N", .kind = ValueKind::Whole, .least = 1, .most = MAX_COUNT,
          .wants = "a whole number from 1 to 1000000"},
         {.name = "--step", .group = MEASURE,
          .help = "replay time advanced between frames (default 5), at 60 ticks a second",
          .need = ValueNeed::Required, .valueName = "SECONDS", .kind = ValueKind::Real, .least = 0,
          .most = MAX_STEP_SECONDS, .wants = "a number of seconds from 0 to 1000000"},
         {.name = "--load-runs", .group = MEASURE, .help = "raw model-and-image loads timed (default 5)",
          .need = ValueNeed::Required, .valueName = "N", .kind = ValueKind::Whole, .least = 1, .most = MAX_COUNT,
          .wants = "a whole number from 1 to 1000000"},
         {.name = "--quick", .group = MEASURE, .help = "10 frames and 1 raw load, unless given after it: a first look"},
         {.name = "--check", .group = MEASURE, .help = "exit status 3 when a goal is not met"},
         {.name = "--bare-window", .group = MEASURE,
          .help = "only time a bare GLUT window to its first frame (run by the bench itself)"}},
        verboseRows(),
        helpRows(),
    });
    // Replaces the --data row's shared help with one naming the files the bench needs.
    rowNamed(rows, "--data").help = "folder with models/, vertex.txt, fragment.txt, gameplan.txt (default: the "
                                    "working directory)";
    return rows;
}

const OptionTable& table()
{
    // Built on the first call and kept; every caller shares this one table.
    static const OptionTable rows{"tovarune-bench", "", "", benchRows()};
    return rows;
}

// Options are applied in the order given; names not handled here go to takenByTheReader.
void apply(const GivenOption& given, BenchOptions& options)
{
    const std::string_view name = given.row->name;
    if (name == "--data")
        options.dataDirectory = given.value;
    else if (name == "--frames")
        options.frames = static_cast<int>(given.number);
    else if (name == "--step")
        options.secondsBetweenFrames = given.number;
    else if (name == "--load-runs")
        options.rawLoadRuns = static_cast<int>(given.number);
    else if (name == "--quick") {
        // --quick overwrites frames and raw loads, so a later --frames or --load-runs wins:
        // "--frames 100 --quick" times 10 frames, "--quick --frames 100" times 100.
        options.quick = true;
        options.frames = QUICK_FRAMES;
        options.rawLoadRuns = 1;
    } else if (name == "--check")
        options.check = true;
    else if (name == "--bare-window")
        options.bareWindow = true;
    else if (name == "--verbose")
        options.verbose = true;
    else
        takenByTheReader(given);
}

}  // namespace

const OptionTable& benchOptionTable()
{
    return table();
}

bool parseBenchOptions(int argc, char** argv, BenchOptions& options, std::string& error)
{
    // argv[0] is skipped; nothing is applied to options when the reader reports an error.
    const ReadCommandLine read = readCommandLine(table(), std::vector<std::string_view>(argv + 1, argv + argc));
    error = read.error;
    if (!error.empty())
        return false;
    options.help = read.help;
    options.version = read.version;
    for (const GivenOption& given : read.options)
        apply(given, options);
    return true;
}

std::string benchUsage()
{
    return helpText(table(),
                    "Usage: tovarune-bench [options]\n"
                    "\n"
                    "Times the viewer's start-up and frame path in a 1024x768 window and\n"
                    "prints a table and one line starting with BENCH for scripts. Run it in\n"
                    "the staged folder (build/stage) or name that folder with --data.\n",
                    "Goals: full frame <= 30 x clear-and-swap frame; start-up to first frame\n"
                    "<= 2 x (bare GLUT window to first frame + raw lib3ds parse and DevIL decode).\n");
}
