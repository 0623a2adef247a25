/*
 * Starts GLUT and opens the viewer's double-buffered window, which makes its context current.
 */
#include "app/viewer_window.h"

#include <GL/freeglut.h>

void openViewerWindow(int argc, char** argv)
{
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE | GLUT_DEPTH | GLUT_STENCIL);
    glutInitWindowSize(1024, 768);
    glutCreateWindow("Tovarune");
}
