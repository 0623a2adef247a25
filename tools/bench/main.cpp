// tovarune-bench: the viewer's real start-up and frame path, timed.
#include <GL/glew.h>
#include <IL/il.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include "tools/bench/bench_options.h"
#include "tools/bench/child_run.h"
#include "tools/bench/clocks.h"
#include "tools/bench/code_sampler.h"
#include "app/frame_capture.h"
#include "replay/replay_run.h"
#include "tools/bench/frame_timing.h"
#include "tools/bench/machine_load.h"
#include "tools/bench/quiet_output.h"
#include "tools/bench/report.h"
#include "app/startup.h"

namespace {

constexpr float TICKS_PER_SECOND = 60;
constexpr int WARM_UP_FRAMES = 5;

RawLoad medianRawLoad(int runs)
{
    const std::vector<double> numbers = runInChild([runs] {
        ilInit();
        std::vector<double> out;
        loadRaw();  // the first run pages in the libraries and files
        for (int i = 0; i < runs; ++i) {
            const RawLoad load = loadRaw();
            out.insert(out.end(), {load.parseMs, load.decodeMs, static_cast<double>(load.models),
                                   static_cast<double>(load.images)});
        }
        return out;
    });
    RawLoad result;
    std::vector<double> parse, decode;
    for (std::size_t i = 0; i + 3 < numbers.size(); i += 4) {
        parse.push_back(numbers[i]);
        decode.push_back(numbers[i + 1]);
        result.models = static_cast<int>(numbers[i + 2]);
        result.images = static_cast<int>(numbers[i + 3]);
    }
    result.parseMs = median(parse);
    result.decodeMs = median(decode);
    return result;
}

int ticksBetweenFrames(const BenchOptions& options)
{
    return static_cast<int>(options.secondsBetweenFrames * TICKS_PER_SECOND + 0.5);
}

// Advances the replay and returns the time of one update tick.
double advance(Scene& scene, int ticks)
{
    if (ticks == 0)
        return 0;
    const double start = threadCpuMs();
    advanceReplay(scene, TICKS_PER_SECOND, ticks);
    return (threadCpuMs() - start) / ticks;
}

// Every kind of frame is drawn at each moment of the replay, so that all
// of them see the same stretch of the game.
struct FrameSeries {
    std::vector<double> wall, main, workers, tick;
    std::array<std::vector<double>, PASS_COUNT> gpu, submit, finishedWall, finishedMain, finishedWorkers;
};

void addPassFrames(const Scene& scene, const std::array<GLuint, PASS_COUNT>* queries, FrameSeries& series)
{
    if (queries != nullptr) {
        const QueriedFrame frame = timePassesWithQueries(scene, *queries);
        for (int p = 0; p < PASS_COUNT; ++p) {
            series.gpu[p].push_back(frame.gpuMs[p]);
            series.submit[p].push_back(frame.submitMs[p]);
        }
    }
    const FinishedPasses finished = timePassesFinishingEach(scene);
    for (int p = 0; p < PASS_COUNT; ++p) {
        series.finishedWall[p].push_back(finished.wallMs[p]);
        series.finishedMain[p].push_back(finished.mainCpuMs[p]);
        series.finishedWorkers[p].push_back(finished.workerCpuMs[p]);
    }
}

void measureFrames(Scene& scene, const BenchOptions& options, BenchResults& results)
{
    for (int i = 0; i < WARM_UP_FRAMES; ++i) {
        advance(scene, static_cast<int>(TICKS_PER_SECOND));
        timeFullFrame(scene);
    }
    results.timerQueries = timerQueriesAvailable();
    std::array<GLuint, PASS_COUNT> queries{};
    if (results.timerQueries)
        glGenQueries(PASS_COUNT, queries.data());
    // Sampling runs only in frames of its own, so the timed ones carry none of its cost.
    const bool sampled = openCodeSampler(0.05);

    const int ticks = ticksBetweenFrames(options);
    FrameSeries series;
    for (int i = 0; i < options.frames; ++i) {
        series.tick.push_back(advance(scene, ticks));
        const FrameCost cost = timeFullFrame(scene);
        series.wall.push_back(cost.wallMs);
        series.main.push_back(cost.mainCpuMs);
        series.workers.push_back(cost.workerCpuMs);
        addPassFrames(scene, results.timerQueries ? &queries : nullptr, series);
        if (sampled) {
            beginSampling();
            timeFullFrame(scene);
            endSampling();
        }
    }

    // The floor runs back to back, as a program that only clears and swaps would.
    std::vector<double> floor;
    for (int i = 0; i < options.frames; ++i)
        floor.push_back(timeFloorFrame().wallMs);
    results.floorMs = median(floor);

    if (results.timerQueries)
        glDeleteQueries(PASS_COUNT, queries.data());
    if (sampled) {
        const CodeSamples samples = closeCodeSampler();
        results.ownSamples = samples.own;
        results.otherSamples = samples.elsewhere;
    }
    results.frameMs = median(series.wall);
    results.mainCpuMs = median(series.main);
    results.workerCpuMs = median(series.workers);
    results.updateTickMs = median(series.tick);
    for (int p = 0; p < PASS_COUNT; ++p) {
        results.gpuMs[p] = median(series.gpu[p]);
        results.submitMs[p] = median(series.submit[p]);
        results.finished.wallMs[p] = median(series.finishedWall[p]);
        results.finished.mainCpuMs[p] = median(series.finishedMain[p]);
        results.finished.workerCpuMs[p] = median(series.finishedWorkers[p]);
    }
}

char viewerName[] = "tovarune";
char* viewerArgs[] = {viewerName, nullptr};

// Every start-up that could not open its window is tried again, up to this
// many times in all: a display that sometimes refuses a connection fails a
// start-up without saying anything about the viewer.
constexpr int STARTUP_ATTEMPTS = 3;

void measureStartups(const BenchOptions& options, BenchResults& results)
{
    for (int run = 1; run < options.startupRuns; ++run)
        for (int attempt = 0; attempt < STARTUP_ATTEMPTS; ++attempt) {
            const std::vector<double> child = runInChild(
                [&] { return std::vector<double>{startAndDrawFirstFrame(1, viewerArgs, options.verbose).totalMs()}; });
            if (!child.empty()) {
                results.startupMs.push_back(child[0]);
                break;
            }
            ++results.failedStartups;
        }
}

// The last start-up, then everything measured in the running viewer, and the report.
void measureInProcess(const BenchOptions& options, BenchResults& results)
{
    results.lastStartup = startAndDrawFirstFrame(1, viewerArgs, options.verbose);
    results.startupMs.push_back(results.lastStartup.totalMs());

    Scene& scene = *theScene;
    results.width = scene.windowWidth;
    results.height = scene.windowHeight;
    std::printf("tovarune-bench: %s, %s\n\n", reinterpret_cast<const char*>(glGetString(GL_RENDERER)),
                reinterpret_cast<const char*>(glGetString(GL_VERSION)));
    results.models = namedModels(scene);

    measureFrames(scene, options, results);
    if (!options.quick) {
        results.scaling = measureTriangleScaling(scene, results.models, std::max(5, options.frames / 4));
        results.fit = fitLine(results.scaling.points);
        const int saved = options.verbose ? -1 : silenceStdout();
        results.loads = measureLoadBreakdown();
        if (!options.verbose)
            restoreStdout(saved);
    }

    results.loadAfter = loadAverage();
    printReport(results);
}

}  // namespace

int main(int argc, char** argv)
{
    BenchOptions options;
    std::string error;
    if (!parseBenchOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "tovarune-bench: %s\n%s", error.c_str(), benchUsage());
        return 2;
    }
    if (options.help) {
        std::printf("%s", benchUsage());
        return 0;
    }
    if (!options.dataDirectory.empty() && chdir(options.dataDirectory.c_str()) != 0) {
        std::fprintf(stderr, "tovarune-bench: cannot enter %s\n", options.dataDirectory.c_str());
        return 1;
    }
    if (access("models/chessboard.3ds", R_OK) != 0 || access("gameplan.txt", R_OK) != 0) {
        std::fprintf(stderr, "tovarune-bench: no staged models or gameplan.txt here; use --data DIR\n");
        return 1;
    }
    if (options.quick)
        options.startupRuns = 1;

    BenchResults results;
    results.frames = options.frames;
    results.processors = processorCount();
    results.loadBefore = loadAverage();
    results.rawLoad = medianRawLoad(options.rawLoadRuns);
    measureStartups(options, results);

    // The viewer's start-up ends the process when it cannot open its window,
    // so the measured viewer runs in a child as well.
    for (int attempt = 0; attempt < STARTUP_ATTEMPTS; ++attempt) {
        if (!runInChild([&] {
                 measureInProcess(options, results);
                 return std::vector<double>{1};
             }).empty())
            return 0;
        ++results.failedStartups;
    }
    std::fprintf(stderr, "tovarune-bench: the viewer did not start\n");
    return 1;
}
