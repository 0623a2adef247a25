#include "pass_check.h"

#include <GL/glew.h>

#include <vector>

#include "frame_capture.h"
#include "pass_timing.h"

bool passesDrawTheFrame(const Scene& scene)
{
    const Image whole = renderToImage(scene);
    for (PassFunction pass : PASSES)
        pass(scene);
    glFinish();
    return readBackBuffer(scene.windowWidth, scene.windowHeight).rgb == whole.rgb;
}
