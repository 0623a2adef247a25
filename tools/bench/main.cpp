// tovarune-bench: the viewer's real start-up and frame path, timed.
#include <GL/glew.h>
#include <IL/il.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "app/startup.h"
#include "replay/replay_run.h"
#include "scene/model_files.h"
#include "tools/bench/bench_options.h"
#include "tools/bench/clocks.h"
#include "tools/bench/frame_timing.h"
#include "tools/bench/report.h"
#include "tools/bench/startup_timing.h"

namespace {

// The replay advances at 60 ticks a second, so each warm-up step moves one second of game.
constexpr float TICKS_PER_SECOND = 60;
constexpr int WARM_UP_FRAMES = 5;
// Exit status for unmet --check goals, distinct from 2 for bad options and 1 for other failures.
constexpr int GOAL_NOT_MET = 3;

// Parse and decode are medians over the timed runs, while the model and image counts come from the
// last run. ilInit must come before any loadRaw.
RawLoad medianRawLoad(int runs)
{
    ilInit();
    loadRaw();  // the first run pages in the files
    std::vector<double> parse, decode;
    RawLoad result;
    for (int i = 0; i < runs; ++i) {
        result = loadRaw();
        parse.push_back(result.parseMs);
        decode.push_back(result.decodeMs);
    }
    result.parseMs = median(parse);
    result.decodeMs = median(decode);
    return result;
}

// Every kind of frame is drawn at each moment of the replay, so that all of
// them see the same stretch of the game; the floor runs back to back, as a
// program that only clears and swaps would.
void measureFrames(Scene& scene, const BenchOptions& options, BenchResults& results)
{
    for (int i = 0; i < WARM_UP_FRAMES; ++i) {
        advanceReplay(scene, TICKS_PER_SECOND, static_cast<int>(TICKS_PER_SECOND));
        timeFullFrame(scene);
    }
    // Rounded to whole ticks: 0.25 s between frames gives 0.25 * 60 + 0.5 = 15.5, truncated to 15.
    const int ticks = static_cast<int>(options.secondsBetweenFrames * TICKS_PER_SECOND + 0.5);
    std::vector<double> full, floor;
    std::array<std::vector<double>, FRAME_PASS_COUNT> passes;
    for (int i = 0; i < options.frames; ++i) {
        advanceReplay(scene, TICKS_PER_SECOND, ticks);
        full.push_back(timeFullFrame(scene));
        // The passes are timed at the same replay moment as the full frame just drawn.
        const PassTimes times = timePasses(scene);
        for (std::size_t p = 0; p < FRAME_PASS_COUNT; ++p)
            passes[p].push_back(times[p]);
    }
    for (int i = 0; i < options.frames; ++i)
        floor.push_back(timeFloorFrame());
    results.frameMs = median(full);
    results.floorMs = median(floor);
    for (std::size_t p = 0; p < FRAME_PASS_COUNT; ++p)
        results.passMs[p] = median(passes[p]);
}

}  // namespace

int main(int argc, char** argv)
{
    BenchOptions options;
    std::string error;
    if (!parseBenchOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "tovarune-bench: %s (see tovarune-bench --help)\n", error.c_str());
        return 2;
    }
    if (options.help || options.version) {
        const std::string text = options.help ? benchUsage() : versionLine(benchOptionTable().tool) + "\n";
        std::fputs(text.c_str(), stdout);
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    // This mode is what timeBareWindowInFreshProcess runs in its child; it prints only the figure,
    // which the parent parses back.
    if (options.bareWindow) {
        std::printf("%.3f\n", timeBareWindowStartup(1, argv));
        return 0;
    }
    if (!options.dataDirectory.empty() && chdir(options.dataDirectory.c_str()) != 0) {
        std::fprintf(stderr, "tovarune-bench: cannot enter %s\n", options.dataDirectory.c_str());
        return 1;
    }
    // Only the chessboard model and the game plan are checked here. A model file lib3ds cannot
    // read shows up later as a raw-load warning.
    if (access(MODEL_FILES[CHESSBOARD_MODEL], R_OK) != 0 || access("gameplan.txt", R_OK) != 0) {
        std::fprintf(stderr, "tovarune-bench: no staged models or gameplan.txt here; use --data DIR\n");
        return 1;
    }

    // The viewer first, while this process is as fresh as a viewer's own.
    BenchResults results;
    // A writable array, because timeViewerStartup takes a char pointer.
    char viewerName[] = "tovarune";
    results.startupMs = timeViewerStartup(viewerName, options.verbose);
    // Everything after this runs in the viewer's window and GL context, which start-up leaves
    // running; glGetString below depends on it.
    Scene& scene = *theScene;
    // The bare window must start in another process, because its start-up may run only once per
    // process and the viewer has already started here.
    results.bareWindowMs = timeBareWindowInFreshProcess(argv[0]);
    if (results.bareWindowMs < 0) {
        std::fprintf(stderr, "tovarune-bench: the bare GLUT window for the start-up comparison did not start\n");
        return 1;
    }
    results.rawLoad = medianRawLoad(options.rawLoadRuns);
    results.renderer = std::string(reinterpret_cast<const char*>(glGetString(GL_RENDERER))) + ", " +
                       reinterpret_cast<const char*>(glGetString(GL_VERSION));
    results.width = scene.windowWidth;
    results.height = scene.windowHeight;
    results.frames = options.frames;
    measureFrames(scene, options, results);

    printReport(results, stdout);
    if (std::fflush(stdout) != 0)
        return 1;
    // The report is printed first, so that a failing --check still shows every figure before
    // exiting with status 3.
    if (options.check && !(frameGoalMet(results) && startupGoalMet(results))) {
        std::fprintf(stderr, "tovarune-bench: a goal is not met (--check)\n");
        return GOAL_NOT_MET;
    }
    return 0;
}
