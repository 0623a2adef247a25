/*
 * Routes GLUT's events to the one shared scene. Display renders and swaps, reshape stores the size
 * and rebuilds the camera matrices, Escape ends the process, F2 toggles full screen, and idle
 * advances the replay before asking for a redraw.
 */
#include "app/callbacks.h"

#include <GL/glew.h>
#include <GL/freeglut.h>

#include <cstdlib>

#include "scene/camera_matrices.h"
#include "scene/matrices.h"
#include "render/render_frame.h"
#include "replay/scene_update.h"
#include "app/startup.h"

TickClock tickClock;

void onDisplay()
{
    renderFrame(*theScene);
    glutSwapBuffers();
}

void onReshape(int width, int height)
{
    theScene->windowWidth = width;
    theScene->windowHeight = height;
    updateCameraMatrices(*theScene);
}

void onKey(unsigned char key, int, int)
{
    if (key == 27)
        std::exit(0);
}

void onSpecialKey(int key, int, int)
{
    if (key != GLUT_KEY_F2)
        return;
    if (theScene->fullScreen) {
        glutReshapeWindow(1024, 768);
        glutPositionWindow(50, 50);
        theScene->fullScreen = false;
    } else {
        glutFullScreen();
        theScene->fullScreen = true;
    }
}

void onIdle()
{
    const double elapsedSeconds = measureTick(tickClock);
    // Passes the reciprocal of the elapsed time, a rate per second: a tick of 0.02 s gives 50.
    updateScene(*theScene, static_cast<float>(1.0 / elapsedSeconds));
    glutPostRedisplay();
}
