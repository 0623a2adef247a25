#include "tools/bench/frame_timing.h"

#include <GL/glew.h>
#include <GL/freeglut.h>

#include "tools/bench/clocks.h"
#include "render/render_frame.h"

namespace {

struct ClockReadings {
    double wall, thread, process;
};

ClockReadings readClocks()
{
    return {wallMs(), threadCpuMs(), processCpuMs()};
}

FrameCost costSince(const ClockReadings& start)
{
    const ClockReadings end = readClocks();
    const double main = end.thread - start.thread;
    return {end.wall - start.wall, main, end.process - start.process - main};
}

}  // namespace

FrameCost timeFullFrame(const Scene& scene)
{
    const ClockReadings start = readClocks();
    renderFrame(scene);
    glutSwapBuffers();
    glFinish();
    return costSince(start);
}

FrameCost timeFloorFrame()
{
    const ClockReadings start = readClocks();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glutSwapBuffers();
    glFinish();
    return costSince(start);
}
