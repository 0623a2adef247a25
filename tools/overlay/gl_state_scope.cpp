/*
 * Saves the GL state in the constructor and restores it in the destructor. The constructor records
 * the current program, pushes the attribute groups and the client pixel-store group, and pushes
 * both matrices. The destructor pops these in reverse order and then reinstates the program.
 */
#include "tools/overlay/gl_state_scope.h"

GlStateScope::GlStateScope()
{
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT |
                 GL_CURRENT_BIT | GL_LIGHTING_BIT | GL_POLYGON_BIT | GL_TEXTURE_BIT | GL_TRANSFORM_BIT |
                 GL_VIEWPORT_BIT);
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
}

GlStateScope::~GlStateScope()
{
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glPopClientAttrib();
    glPopAttrib();
    // The program is not saved by the attribute push, so it is put back from the value kept in
    // `program`.
    glUseProgram(static_cast<GLuint>(program));
}
