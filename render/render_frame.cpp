#include "render/render_frame.h"

#include <GL/glew.h>

#include <cstdio>

#include "render/frame_passes.h"

// A frame is a fixed sequence of passes. GL state is carried from one frame
// to the next: each pass changes only what it needs, where it needs it, and
// the frame ends in model-view mode with texture unit 0 active, as the camera
// update between frames expects.
void renderFrame(const Scene& scene)
{
    renderFrameWithout(scene, {});
}

void renderFrameWithout(const Scene& scene, std::string_view skipped)
{
    for (const FramePass& pass : FRAME_PASSES)
        if (skipped != pass.name)
            pass.draw(scene);
    glFinish();
}

std::string frameRateText(float framesPerSecond)
{
    char text[52];
    std::snprintf(text, sizeof text, "%f fps", static_cast<double>(framesPerSecond));
    return text;
}
