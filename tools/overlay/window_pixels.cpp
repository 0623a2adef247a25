/*
 * Sets up flat drawing in window pixels and fills rectangles in that space. startWindowPixels
 * changes global GL state (program, viewport, both matrices, tests and colour mask) without saving
 * any of it. fillWindowRect draws one immediate-mode quad in the resulting coordinates.
 */
#include "tools/overlay/window_pixels.h"

#include <GL/glew.h>

void startWindowPixels(int windowWidth, int windowHeight)
{
    glUseProgram(0);
    glViewport(0, 0, windowWidth, windowHeight);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // Passing bottom = windowHeight and top = 0 makes y grow downward, so y = 0 is the window's
    // top row.
    glOrtho(0, windowWidth, windowHeight, 0, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_LIGHTING);
    glDisable(GL_CULL_FACE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

void fillWindowRect(const WindowRect& rect)
{
    // The rectangle's corners are visited in turn, starting at the top-left and going down the
    // left side first.
    glBegin(GL_QUADS);
    glVertex2i(rect.x, rect.y);
    glVertex2i(rect.x, rect.y + rect.height);
    glVertex2i(rect.x + rect.width, rect.y + rect.height);
    glVertex2i(rect.x + rect.width, rect.y);
    glEnd();
}
