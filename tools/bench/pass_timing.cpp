/*
 * Times the frame's passes in two ways. The first puts GL_TIME_ELAPSED queries around each pass
 * and reads them only after the frame has finished. The second runs glFinish after each pass and
 * also reads the thread and process CPU clocks. medianPasses repeats the second over many frames
 * and takes the median of each figure per pass.
 */
#include "tools/bench/pass_timing.h"

#include <GL/glew.h>
#include <GL/freeglut.h>

#include "tools/bench/clocks.h"

bool timerQueriesAvailable()
{
    // Core 3.3 or either extension provides GL_TIME_ELAPSED queries.
    return GLEW_VERSION_3_3 || GLEW_ARB_timer_query || GLEW_EXT_timer_query;
}

QueriedFrame timePassesWithQueries(const Scene& scene, const std::array<uint32_t, PASS_COUNT>& queries)
{
    QueriedFrame frame;
    for (int i = 0; i < PASS_COUNT; ++i) {
        const double start = wallMs();
        glBeginQuery(GL_TIME_ELAPSED, queries[i]);
        FRAME_PASSES[i].draw(scene);
        glEndQuery(GL_TIME_ELAPSED);
        frame.submitMs[i] = wallMs() - start;
    }
    // The results are read only after glFinish and the swap, so no query read forces the work to
    // finish in the middle of the frame.
    glFinish();
    glutSwapBuffers();
    glFinish();
    for (int i = 0; i < PASS_COUNT; ++i) {
        GLuint64 nanoseconds = 0;
        glGetQueryObjectui64v(queries[i], GL_QUERY_RESULT, &nanoseconds);
        // Query results are in nanoseconds: 2500000 ns becomes 2.5 ms.
        frame.gpuMs[i] = static_cast<double>(nanoseconds) * 1e-6;
    }
    return frame;
}

FinishedPasses timePassesFinishingEach(const Scene& scene)
{
    FinishedPasses times;
    for (int i = 0; i < PASS_COUNT; ++i) {
        const double wall = wallMs();
        const double main = threadCpuMs();
        const double process = processCpuMs();
        FRAME_PASSES[i].draw(scene);
        glFinish();
        times.wallMs[i] = wallMs() - wall;
        times.mainCpuMs[i] = threadCpuMs() - main;
        // Process CPU time minus the main thread's leaves the time that the process's other
        // threads, such as the rasterisers, spent during the pass.
        times.workerCpuMs[i] = processCpuMs() - process - times.mainCpuMs[i];
    }
    glutSwapBuffers();
    glFinish();
    return times;
}

FinishedPasses medianPasses(const Scene& scene, int frames)
{
    std::array<std::vector<double>, PASS_COUNT> wall, main, workers;
    for (int i = 0; i < frames; ++i) {
        const FinishedPasses times = timePassesFinishingEach(scene);
        for (int p = 0; p < PASS_COUNT; ++p) {
            wall[p].push_back(times.wallMs[p]);
            main[p].push_back(times.mainCpuMs[p]);
            workers[p].push_back(times.workerCpuMs[p]);
        }
    }
    FinishedPasses result;
    for (int p = 0; p < PASS_COUNT; ++p) {
        result.wallMs[p] = median(wall[p]);
        result.mainCpuMs[p] = median(main[p]);
        result.workerCpuMs[p] = median(workers[p]);
    }
    return result;
}
