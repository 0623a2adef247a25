/*
 * Brings the viewer from nothing to a ready GL scene. The large-page heap comes first, then the
 * shared scene, the image library, the window and its context, and GLEW with the shadow
 * extensions. Fixed-function light and depth state, the shader program and the scene set-up
 * follow, and the callbacks and tick clock come last. Each GL step needs the context that the
 * window opened.
 */
#include "app/startup.h"

#include <GL/glew.h>
#include <GL/freeglut.h>
#include <IL/il.h>

#include <cstdio>
#include <cstdlib>

#include "app/callbacks.h"
#include "app/start_up_heap.h"
#include "app/viewer_window.h"
#include "render/setup_scene.h"
#include "assets/shader_loader.h"

Scene* theScene = nullptr;

namespace {

// GLEW cannot work without a usable context: say why, close the window, let
// a console user read the message, and report the failure to the caller.
void initialiseGlew()
{
    const GLenum error = glewInit();
    if (error == GLEW_OK)
        return;
    std::fprintf(stderr, "Error: %s\n", reinterpret_cast<const char*>(glewGetErrorString(error)));
    glutDestroyWindow(glutGetWindow());
    char answer = 0;
    // Waits for one character so that a console shows the message before the exit; at end of input
    // there is no wait.
    if (std::scanf("%c", &answer) < 0)
        answer = 0;
    std::exit(1);
}

void setLightAndDepthState()
{
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    const GLfloat ambient[] = {0.1f, 0.1f, 0.1f, 1.0f};
    const GLfloat diffuse[] = {0.9f, 0.9f, 0.9f, 1.0f};
    const GLfloat specular[] = {1.0f, 1.0f, 1.0f, 1.0f};
    glLightfv(GL_LIGHT0, GL_AMBIENT, ambient);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
    glLightfv(GL_LIGHT0, GL_SPECULAR, specular);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_COLOR_MATERIAL);
    glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
}

}  // namespace

void printGlVersions()
{
    std::printf("%s\n", reinterpret_cast<const char*>(glGetString(GL_VERSION)));
    std::printf("%s\n", reinterpret_cast<const char*>(glGetString(GL_SHADING_LANGUAGE_VERSION)));
}

void initialise(int argc, char** argv, FILE* script)
{
    // Runs before the scene or the driver allocates anything, so their memory comes from the
    // enlarged heap.
    useLargePageHeap();
    theScene = new Scene;
    theScene->moveScript = script;
    ilInit();
    openViewerWindow(argc, argv);

    initialiseGlew();
    std::printf("Status: Using GLEW %s\n", reinterpret_cast<const char*>(glewGetString(GLEW_VERSION)));
    // Ends the process without a message when depth textures or shadow comparison are missing.
    if (!GLEW_ARB_depth_texture || !GLEW_ARB_shadow)
        std::exit(1);

    setLightAndDepthState();
    printGlVersions();
    buildShaderProgram(*theScene);
    setupScene(*theScene);

    glutDisplayFunc(onDisplay);
    glutReshapeFunc(onReshape);
    glutKeyboardFunc(onKey);
    glutSpecialFunc(onSpecialKey);
    glutIdleFunc(onIdle);
    // Started last, so the first idle tick measures from the end of start-up and not across shader
    // compilation.
    startTickClock(tickClock);
}

int startUp(int argc, char** argv)
{
    initialise(argc, argv);
    glutMainLoop();
    return 0;
}
