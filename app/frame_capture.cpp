#include "app/frame_capture.h"

#include <GL/glew.h>
#include <GL/freeglut.h>

#include <algorithm>

#include "app/callbacks.h"
#include "render/render_frame.h"
#include "app/startup.h"

Scene& startInProcess(int argc, char** argv)
{
    initialise(argc, argv);
    onReshape(glutGet(GLUT_WINDOW_WIDTH), glutGet(GLUT_WINDOW_HEIGHT));
    return *theScene;
}

void drawFirstFrame(const Scene& scene)
{
    renderFrame(scene);
}

Image readBackBuffer(int width, int height)
{
    Image image;
    image.width = width;
    image.height = height;
    image.rgb.resize(static_cast<std::size_t>(image.width) * image.height * 3);
    std::vector<unsigned char> bottomUp(image.rgb.size());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, image.width, image.height, GL_RGB, GL_UNSIGNED_BYTE, bottomUp.data());
    const std::size_t row = static_cast<std::size_t>(image.width) * 3;
    for (int y = 0; y < image.height; ++y)
        std::copy_n(&bottomUp[(image.height - 1 - y) * row], row, &image.rgb[y * row]);
    return image;
}

Image renderToImage(const Scene& scene)
{
    renderFrame(scene);
    return readBackBuffer(scene.windowWidth, scene.windowHeight);
}
