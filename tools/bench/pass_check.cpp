#include "pass_check.h"

#include <GL/glew.h>

#include <vector>

#include "pass_timing.h"
#include "render_frame.h"

namespace {

std::vector<unsigned char> readBackBuffer(const Scene& scene)
{
    std::vector<unsigned char> pixels(static_cast<std::size_t>(scene.windowWidth) * scene.windowHeight * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, scene.windowWidth, scene.windowHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

}  // namespace

bool passesDrawTheFrame(const Scene& scene)
{
    renderFrame(scene);
    const std::vector<unsigned char> whole = readBackBuffer(scene);
    for (PassFunction pass : PASSES)
        pass(scene);
    glFinish();
    return readBackBuffer(scene) == whole;
}
