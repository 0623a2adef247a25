#include "render/frame_passes.h"

#include <GL/glew.h>
#include <GL/freeglut.h>

#include "render/covered_rect.h"
#include "render/draw_object.h"
#include "render/render_frame.h"
#include "render/setup_scene.h"
#include "render/shadow_redraw_plan.h"
#include "scene/camera_matrices.h"
#include "scene/matrices.h"

namespace {

const GLfloat LIT_AMBIENT[] = {0.2f, 0.2f, 0.2f, 1.0f};
const GLfloat LIT_DIFFUSE[] = {2.0f, 2.0f, 2.0f, 1.0f};
const GLfloat MIRRORED_LIGHT_POSITION[] = {lightPosition.x, -lightPosition.y, lightPosition.z, 1.0f};
const GLfloat LIGHT_POSITION[] = {lightPosition.x, lightPosition.y, lightPosition.z, 1.0f};

void loadMatrices(const Matrix4& projection, const Matrix4& view)
{
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixf(projection.data());
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixf(view.data());
}

// Everything the mask, mirror and board passes draw lies on the board's
// silhouette; the scissor lets the rasteriser skip the rest of the window.
void scissorToBoard(const Scene& scene)
{
    const PixelRect r = coveredRect(multiply(scene.cameraProjection, scene.cameraView), modelBounds(*scene.board->model),
                                    *scene.board, scene.windowWidth, scene.windowHeight);
    glEnable(GL_SCISSOR_TEST);
    glScissor(r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0);
}

// Draws into the kept shadow map only what changed since the last frame: the
// texels of objects that moved, scissored, cleared and drawn again by what
// reaches into them. Depth is the nearest of all fragments whatever the
// order, so a partial redraw leaves the same map as a whole one.
void redrawShadowMap(const ShadowRedraw& redraw)
{
    if (redraw.region.empty())
        return;
    const PixelRect& r = redraw.region;
    const bool partial = r != wholeRect(SHADOW_MAP_SIZE, SHADOW_MAP_SIZE);
    if (partial) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0);
    }
    glClear(GL_DEPTH_BUFFER_BIT);
    for (const Piece* object : redraw.objects)
        drawObject(*object, IncludeBoard);
    if (partial)
        glDisable(GL_SCISSOR_TEST);
}

// Depth of the board and pieces as the light sees them, into the shadow map.
// The window's buffers are cleared here once for the whole frame, the
// stencil included: nothing draws into the window until the board mask.
void shadowPass(const Scene& scene)
{
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    loadMatrices(scene.lightProjection, scene.lightView);
    glViewport(0, 0, SHADOW_MAP_SIZE, SHADOW_MAP_SIZE);
    glCullFace(GL_FRONT);
    glShadeModel(GL_FLAT);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1, 1);

    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, scene.shadowFramebuffer);
    redrawShadowMap(planShadowRedraw(shadowMapState(), scene, SHADOW_MAP_SIZE));
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);

    glCullFace(GL_BACK);
    glShadeModel(GL_SMOOTH);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(0, 0);
}

// The board's silhouette as stencil value 1: mirror images appear only there.
void boardMaskPass(const Scene& scene)
{
    loadMatrices(scene.cameraProjection, scene.cameraView);
    glViewport(0, 0, scene.windowWidth, scene.windowHeight);
    glDisable(GL_DEPTH_TEST);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glEnable(GL_STENCIL_TEST);
    glStencilOp(GL_REPLACE, GL_REPLACE, GL_REPLACE);
    glStencilFunc(GL_ALWAYS, 1, 0xFFFFFFFF);
    scissorToBoard(scene);
    drawObject(*scene.board, IncludeBoard);
    glDisable(GL_SCISSOR_TEST);

    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    glStencilFunc(GL_EQUAL, 1, 0xFFFFFFFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
}

// The shader program, the lit light and the shadow lookup matrix on unit 1,
// which takes eye space back to world space and on into the shadow map.
void beginLitPasses(const Scene& scene)
{
    glUseProgram(scene.shaderProgram);
    glUniform1i(glGetUniformLocation(scene.shaderProgram, "shadowMap"), 1);
    glEnable(GL_LIGHTING);
    glLightfv(GL_LIGHT0, GL_AMBIENT, LIT_AMBIENT);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, LIT_DIFFUSE);
    glLightfv(GL_LIGHT0, GL_SPECULAR, LIT_DIFFUSE);

    glActiveTexture(GL_TEXTURE1);
    glMatrixMode(GL_TEXTURE);
    glLoadIdentity();
    glTranslatef(0.5f, 0.5f, 0.5f);
    glScalef(0.5f, 0.5f, 0.5f);
    glMultMatrixf(scene.lightProjection.data());
    glMultMatrixf(scene.lightView.data());
    glMultMatrixf(rigidInverse(scene.cameraView).data());
    glMatrixMode(GL_MODELVIEW);
    glActiveTexture(GL_TEXTURE0);
}

// The pieces reflected in the board plane, lit from the mirrored light,
// clipped to the board's silhouette.
void mirrorImagesPass(const Scene& scene)
{
    glLightfv(GL_LIGHT0, GL_POSITION, MIRRORED_LIGHT_POSITION);
    glEnable(GL_TEXTURE_2D);
    glCullFace(GL_FRONT);  // the mirror reverses the faces' winding
    scissorToBoard(scene);
    drawAll(scene, Textured | Mirrored);
    glDisable(GL_SCISSOR_TEST);
    glCullFace(GL_BACK);
}

// The board over the mirror images, no longer clipped by the mask.
void translucentBoardPass(const Scene& scene)
{
    glDisable(GL_STENCIL_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glLightfv(GL_LIGHT0, GL_POSITION, LIGHT_POSITION);
    glUniform1f(glGetUniformLocation(scene.shaderProgram, "alpha"), 0.6f);
    scissorToBoard(scene);
    drawObject(*scene.board, Textured);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
}

void piecesPass(const Scene& scene)
{
    drawAll(scene, Textured);
}

// Unlit, fixed pipeline: the sky is drawn at the current colour times its texture.
void skyBoxPass(const Scene& scene)
{
    glDisable(GL_LIGHTING);
    glUseProgram(0);
    glShadeModel(GL_FLAT);
    drawObject(*scene.skyBox, Textured);
    glDisable(GL_TEXTURE_2D);
}

// The frame rate in grey, 40 pixels below the window's top-left corner.
void overlayPass(const Scene& scene)
{
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0, scene.windowWidth, scene.windowHeight, 0, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();

    glColor4f(0.5f, 0.5f, 0.5f, 1.0f);
    glRasterPos2i(0, 40);
    for (char c : frameRateText(scene.framesPerSecond))
        glutBitmapCharacter(GLUT_BITMAP_HELVETICA_18, c);

    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
}

}  // namespace

const std::array<FramePass, FRAME_PASS_COUNT> FRAME_PASSES = {{
    {"shadow", shadowPass},
    {"mask", boardMaskPass},
    {"lit", beginLitPasses},
    {"mirror", mirrorImagesPass},
    {"board", translucentBoardPass},
    {"pieces", piecesPass},
    {"sky", skyBoxPass},
    {"overlay", overlayPass},
}};
