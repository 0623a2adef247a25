#include "tools/record/window_takeover.h"

#include <GL/freeglut.h>

#include <chrono>
#include <thread>

namespace {

// Frames are read from the back buffer; an exposed window needs no drawing.
void drawNothing() {}

}  // namespace

bool prepareRecordingWindow(const Scene& scene, int width, int height)
{
    glutDisplayFunc(drawNothing);
    glutIdleFunc(nullptr);
    glutKeyboardFunc(nullptr);
    glutSpecialFunc(nullptr);
    glutReshapeWindow(width, height);

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (scene.windowWidth != width || scene.windowHeight != height) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        glutMainLoopEvent();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // A software-rendered drawable learns its new size only when its buffers
    // are swapped; until then frames would be cut to the old window size.
    glutSwapBuffers();
    return true;
}
