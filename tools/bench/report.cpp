#include "tools/bench/report.h"

#include <cstdarg>
#include <cstdio>

#include "tools/bench/clocks.h"

namespace {

constexpr double FRAME_GOAL = 20;    // full frame over clear-and-swap
constexpr double STARTUP_GOAL = 2;   // start-up over raw parse and decode
constexpr double CPU_GOAL = 0.02;    // own CPU over the frame
constexpr int PIECES = 32;

const char* verdict(bool met)
{
    return met ? "met" : "NOT MET";
}

double share(long part, long whole)
{
    return whole > 0 ? static_cast<double>(part) / static_cast<double>(whole) : 0;
}

double sum(const PassTimes& times)
{
    double total = 0;
    for (double t : times)
        total += t;
    return total;
}

// printf into a string of whatever length the figures need.
__attribute__((format(printf, 2, 3))) void append(std::string& text, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    va_list again;
    va_copy(again, arguments);
    const int length = std::vsnprintf(nullptr, 0, format, arguments);
    va_end(arguments);
    if (length > 0) {
        const std::size_t at = text.size();
        text.resize(at + static_cast<std::size_t>(length) + 1);
        std::vsnprintf(text.data() + at, static_cast<std::size_t>(length) + 1, format, again);
        text.resize(at + static_cast<std::size_t>(length));
    }
    va_end(again);
}

double ownCodeMs(const BenchResults& r)
{
    return r.ownSamples < 0 ? 0 : share(r.ownSamples, r.ownSamples + r.otherSamples) * r.mainCpuMs;
}

void printFrames(const BenchResults& r)
{
    const double ratio = r.frameMs / r.floorMs;
    std::printf("Frame, %dx%d, median of %d\n", r.width, r.height, r.frames);
    std::printf("  full frame (renderFrame, swap, glFinish)  %8.2f ms  %6.1f x floor   goal <= %.0f: %s\n",
                r.frameMs, ratio, FRAME_GOAL, verdict(ratio <= FRAME_GOAL));
    std::printf("  floor (clear, swap, glFinish)             %8.2f ms\n", r.floorMs);
    std::printf("  CPU per full frame: main thread %.2f ms, other threads %.2f ms\n", r.mainCpuMs, r.workerCpuMs);

    std::printf("\nPasses (ms)        finished each: wall  share  main CPU  other CPU   timer query  submit\n");
    const FinishedPasses& f = r.finished;
    const double finishedTotal = sum(f.wallMs);
    for (int i = 0; i < PASS_COUNT; ++i)
        std::printf("  %-18s %19.2f %5.1f%% %9.2f %10.2f %13.2f %7.2f\n", FRAME_PASSES[i].name, f.wallMs[i],
                    finishedTotal > 0 ? 100 * f.wallMs[i] / finishedTotal : 0, f.mainCpuMs[i], f.workerCpuMs[i],
                    r.gpuMs[i], r.submitMs[i]);
    std::printf("  %-18s %19.2f        %9.2f %10.2f %13.2f %7.2f\n", "sum", finishedTotal, sum(f.mainCpuMs),
                sum(f.workerCpuMs), sum(r.gpuMs), sum(r.submitMs));
    std::printf("  finished each: glFinish after every pass, the column to read for shares.\n"
                "  timer query: llvmpipe times a query from the first rasteriser thread to reach its start\n"
                "  to the last to reach its end, so passes rasterised in one batch overlap.\n"
                "  submit: the main thread's wall time in the pass call, waits for the shadow map included.\n");
    if (!r.timerQueries)
        std::printf("  (no timer queries in this GL: that column is empty)\n");
}

void printOwnCpu(const BenchResults& r)
{
    const double own = r.updateTickMs + ownCodeMs(r);
    const double cpuShare = own / r.frameMs;
    std::printf("\nOwn CPU per frame (one update tick per frame, as the idle callback does)\n");
    std::printf("  updateScene, one tick                     %8.4f ms\n", r.updateTickMs);
    if (r.ownSamples >= 0)
        std::printf("  viewer code in main thread: %ld of %ld samples (%.2f%%) of %.2f ms = %.4f ms\n",
                    r.ownSamples, r.ownSamples + r.otherSamples,
                    100 * share(r.ownSamples, r.ownSamples + r.otherSamples), r.mainCpuMs, ownCodeMs(r));
    else
        std::printf("  viewer code in main thread: not sampled on this machine\n");
    std::printf("  own CPU                                   %8.4f ms = %.3f%% of the frame   goal < %.0f%%: %s\n",
                own, 100 * cpuShare, 100 * CPU_GOAL, verdict(cpuShare < CPU_GOAL));
}

void printStartup(const BenchResults& r)
{
    const double startup = median(r.startupMs);
    const double raw = r.rawLoad.parseMs + r.rawLoad.decodeMs;
    std::printf("\nStart-up to first frame, median of %zu fresh processes  %8.1f ms  (", r.startupMs.size(),
                startup);
    for (std::size_t i = 0; i < r.startupMs.size(); ++i)
        std::printf("%s%.1f", i == 0 ? "" : ", ", r.startupMs[i]);
    std::printf(")\n");
    if (r.failedStartups > 0)
        std::printf("  %d start-ups failed to open their window and were tried again\n", r.failedStartups);
    std::printf("  this process: initialise %.1f ms, first frame %.1f ms\n", r.lastStartup.initialiseMs,
                r.lastStartup.firstFrameMs);
    std::printf("  raw load: lib3ds %d models %.1f ms + DevIL %d images %.1f ms = %.1f ms\n", r.rawLoad.models,
                r.rawLoad.parseMs, r.rawLoad.images, r.rawLoad.decodeMs, raw);
    if (r.rawLoad.models < static_cast<int>(MODEL_FILES.size()))
        std::printf("  WARNING: lib3ds read only %d of the %zu model files\n", r.rawLoad.models, MODEL_FILES.size());
    std::printf("  start-up / raw load %.1f   goal <= %.0f: %s\n", startup / raw, STARTUP_GOAL,
                verdict(startup / raw <= STARTUP_GOAL));
    if (r.loads)
        std::printf("  again after start-up: loadModel of the 14 files %.1f ms; check3dsFile of them %.1f ms;\n"
                    "    their %d loadTexture calls (%d distinct images) %.1f ms, of which DevIL decoding %.1f ms\n",
                    r.loads->loadModelMs, r.loads->checkMs, r.loads->textureLoads, r.loads->distinctImages,
                    r.loads->textureMs, r.loads->decodeMs);
}

void printTriangles(const BenchResults& r)
{
    std::printf("\nTriangles per model:");
    for (const NamedModel& m : r.models)
        std::printf(" %s %d", m.name.c_str(), modelTriangles(*m.model));
    std::printf("\n");
    if (r.scaling.points.empty())
        return;
    std::printf("Frame against the pieces' triangles (one moment of the replay)\n");
    for (const ScalingPoint& p : r.scaling.points)
        std::printf("  %-14s %7ld triangles %8.2f ms\n", p.label.c_str(), p.pieceTriangles, p.frameMs);
    std::printf("  fit: %.2f ms + %.3f ms per 1000 triangles\n", r.fit.interceptMs, r.fit.msPerTriangle * 1000);
    const double target = FRAME_GOAL * r.floorMs;
    if (r.fit.interceptMs >= target) {
        std::printf("  no triangle budget meets %.0f x floor (%.2f ms): the frame without pieces is %.1f x floor;\n"
                    "  its passes, finished each (ms):",
                    FRAME_GOAL, target, r.fit.interceptMs / r.floorMs);
        for (int i = 0; i < PASS_COUNT; ++i)
            std::printf(" %s %.2f", FRAME_PASSES[i].name, r.scaling.withoutPieces.wallMs[i]);
        std::printf("\n");
    }
    else if (r.fit.msPerTriangle > 0) {
        const double total = (target - r.fit.interceptMs) / r.fit.msPerTriangle;
        std::printf("  %.0f x floor (%.2f ms) allows %.0f piece triangles, %.0f per piece\n", FRAME_GOAL, target,
                    total, total / PIECES);
    }
}

}  // namespace

void printReport(const BenchResults& r)
{
    std::printf("Machine: %d processors, load average %.2f before, %.2f after\n", r.processors, r.loadBefore,
                r.loadAfter);
    if (r.loadBefore > 1)
        std::printf("  other processes were busy: wall times run long, CPU times less so\n");
    std::printf("\n");
    printFrames(r);
    printOwnCpu(r);
    printStartup(r);
    printTriangles(r);

    std::printf("\n%s\n", benchLine(r).c_str());
}

std::string benchLine(const BenchResults& r)
{
    const double startup = median(r.startupMs);
    const double raw = r.rawLoad.parseMs + r.rawLoad.decodeMs;
    const double own = r.updateTickMs + ownCodeMs(r);
    std::string line = "BENCH";
    append(line, " frame_ms=%.3f floor_ms=%.3f ratio=%.2f startup_ms=%.1f rawload_ms=%.1f startup_ratio=%.2f",
           r.frameMs, r.floorMs, r.frameMs / r.floorMs, startup, raw, startup / raw);
    append(line, " cpu_share=%.5f load=%.2f main_cpu_ms=%.3f worker_cpu_ms=%.3f update_tick_ms=%.5f",
           own / r.frameMs, r.loadBefore, r.mainCpuMs, r.workerCpuMs, r.updateTickMs);
    for (int i = 0; i < PASS_COUNT; ++i)
        append(line, " %s_ms=%.3f", FRAME_PASSES[i].name, r.finished.wallMs[i]);
    return line;
}
