#pragma once

#include <GL/glew.h>

// Drawing over a finished frame must hand the next frame the GL state the
// viewer's passes left: this saves what the tools' drawing changes (switches,
// blending, depth, stencil, polygon offset, current colour, texture state of
// every unit and the active unit, the matrix mode and both matrices, the
// viewport, the pixel unpacking and the program in use) and puts it back.
struct GlStateScope {
    GLint program = 0;

    GlStateScope();
    ~GlStateScope();
    GlStateScope(const GlStateScope&) = delete;
    GlStateScope& operator=(const GlStateScope&) = delete;
};
