/*
 * Times three kinds of frame on the wall clock. Each ends in glFinish, so that queued GL work, the
 * swap included, falls inside the measurement.
 */
#include "tools/bench/frame_timing.h"

#include <GL/glew.h>
#include <GL/freeglut.h>

#include "render/render_frame.h"
#include "tools/bench/clocks.h"

double timeFullFrame(const Scene& scene)
{
    const double start = wallMs();
    renderFrame(scene);
    glutSwapBuffers();
    glFinish();
    return wallMs() - start;
}

double timeFloorFrame()
{
    const double start = wallMs();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glutSwapBuffers();
    glFinish();
    return wallMs() - start;
}

PassTimes timePasses(const Scene& scene)
{
    PassTimes times{};
    for (std::size_t i = 0; i < FRAME_PASS_COUNT; ++i) {
        const double start = wallMs();
        FRAME_PASSES[i].draw(scene);
        // Finishing after each pass charges its rasterisation to that pass rather than to
        // whichever later call waits for it.
        glFinish();
        times[i] = wallMs() - start;
    }
    glutSwapBuffers();
    glFinish();
    return times;
}
