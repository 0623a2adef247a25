/*
 * Renders the full frame to an image, then draws the same frame pass by pass into the back buffer
 * and compares the two pixel for pixel.
 */
#include "tools/bench/pass_check.h"

#include <GL/glew.h>

#include <vector>

#include "app/frame_capture.h"
#include "tools/bench/pass_timing.h"

bool passesDrawTheFrame(const Scene& scene)
{
    const Image whole = renderToImage(scene);
    for (PassFunction pass : PASSES)
        pass(scene);
    glFinish();
    return readBackBuffer(scene.windowWidth, scene.windowHeight).rgb == whole.rgb;
}
