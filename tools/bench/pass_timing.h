#pragma once

#include <array>
#include <cstdint>

#include "render/frame_passes.h"
#include "scene/scene.h"

inline constexpr int PASS_COUNT = static_cast<int>(FRAME_PASS_COUNT);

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
