/*
 * Drives the viewer's frames without GLUT's main loop so that a tool can take one as an image. The
 * steps are start-up, the reshape GLUT would send, a render into the back buffer, and a read-back
 * turned the right way up.
 */
#include "app/frame_capture.h"

#include <GL/glew.h>
#include <GL/freeglut.h>

#include <vector>

#include "app/callbacks.h"
#include "image/bottom_up.h"
#include "render/render_frame.h"
#include "app/startup.h"

Scene& startInProcess(int argc, char** argv, FILE* script)
{
    initialise(argc, argv, script);
    onReshape(glutGet(GLUT_WINDOW_WIDTH), glutGet(GLUT_WINDOW_HEIGHT));
    return *theScene;
}

void drawFirstFrame(const Scene& scene)
{
    renderFrame(scene);
}

Image readBackBuffer(int width, int height)
{
    std::vector<unsigned char> bottomUp(static_cast<std::size_t>(width) * height * 3);
    // Packs rows with no padding, so a width of 1023 still fits the width*height*3 buffer exactly.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, bottomUp.data());
    return imageFromBottomUp(bottomUp.data(), width, height);
}

Image renderToImage(const Scene& scene)
{
    renderFrame(scene);
    return readBackBuffer(scene.windowWidth, scene.windowHeight);
}
