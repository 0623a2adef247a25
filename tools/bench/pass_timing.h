#pragma once

#include <array>
#include <cstdint>

#include "scene/scene.h"

// The passes of renderFrame, in its order, with their names.
inline constexpr int PASS_COUNT = 8;
using PassFunction = void (*)(const Scene&);
extern const std::array<PassFunction, PASS_COUNT> PASSES;
extern const std::array<const char*, PASS_COUNT> PASS_NAMES;

using PassTimes = std::array<double, PASS_COUNT>;

// renderFrame's passes with a GL_TIME_ELAPSED query around each, then
// glFinish and the swap as in a full frame. llvmpipe counts a query from
// the first rasteriser thread to reach the begin to the last to reach the
// end, so it holds the pass's rasterisation, overlapping the passes batched
// with it; the main thread's work for the pass
// comes back in submitMs (wall time of each pass call).
struct QueriedFrame {
    PassTimes gpuMs{};
    PassTimes submitMs{};
};
QueriedFrame timePassesWithQueries(const Scene& scene, const std::array<uint32_t, PASS_COUNT>& queries);

// The same passes with glFinish after each: the wall time of each pass
// including its rasterisation, and its CPU time on the main thread and on
// the others. Finishing early changes no pixel, only when the work is done.
struct FinishedPasses {
    PassTimes wallMs{};
    PassTimes mainCpuMs{};
    PassTimes workerCpuMs{};
};
FinishedPasses timePassesFinishingEach(const Scene& scene);

// Each figure the median over that many such frames.
FinishedPasses medianPasses(const Scene& scene, int frames);

bool timerQueriesAvailable();
