/*
 * Prepares the scene for its first frame. It resets the kept shadow-map state and opens the move
 * script. It builds the board with models that share one texture cache and sets fixed GL defaults.
 * It then creates the depth texture and the framebuffer the shadow pass draws into. The
 * framebuffer attaches the texture created just before it, so the two creation steps must keep
 * that order.
 */
#include "render/setup_scene.h"

#include <GL/glew.h>

#include "scene/build_board.h"
#include "scene/camera_matrices.h"
#include "scene/matrices.h"
#include "assets/model_loader.h"
#include "render/shadow_redraw_plan.h"
#include "replay/move_reader.h"

namespace {

void setRenderDefaults()
{
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glShadeModel(GL_SMOOTH);
    glClearColor(0, 0, 0, 1);
    glColor4f(1, 1, 1, 1);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    glEnable(GL_POINT_SMOOTH);
    glEnable(GL_LINE_SMOOTH);
    glEnable(GL_POLYGON_SMOOTH);
    glEnable(GL_MULTISAMPLE);
    glClearDepth(1.0);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_DEPTH_TEST);
}

// The depth texture stays bound on unit 1 for the whole run; comparison mode
// makes a shadow sampler answer lit (1) or shadowed (0).
void createShadowTexture(Scene& scene)
{
    glActiveTexture(GL_TEXTURE1);
    glGenTextures(1, &scene.shadowTexture);
    glBindTexture(GL_TEXTURE_2D, scene.shadowTexture);
    // Null data allocates the texture without filling it; the shadow pass writes the depths.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, SHADOW_MAP_SIZE, SHADOW_MAP_SIZE, 0,
                 GL_DEPTH_COMPONENT, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_R_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
}

bool createShadowFramebuffer(Scene& scene)
{
    glGenFramebuffersEXT(1, &scene.shadowFramebuffer);
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, scene.shadowFramebuffer);
    glFramebufferTexture2DEXT(GL_FRAMEBUFFER_EXT, GL_DEPTH_ATTACHMENT_EXT, GL_TEXTURE_2D, scene.shadowTexture, 0);
    // With no colour attachment, the draw and read buffers are set to none so that the framebuffer
    // can be complete.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    return glCheckFramebufferStatusEXT(GL_FRAMEBUFFER_EXT) == GL_FRAMEBUFFER_COMPLETE_EXT;
}

}  // namespace

int setupScene(Scene& scene)
{
    // A new target holds nothing yet, so a record of casters drawn into an earlier target must not
    // let the shadow pass skip texels.
    shadowMapState() = {};
    openMoveScript(scene);
    // The fourteen models name a handful of images between them.
    TextureCache textures;
    buildBoard(scene, [&textures](const char* path) { return loadModel(path, textures); });
    setRenderDefaults();
    createShadowTexture(scene);
    if (!createShadowFramebuffer(scene))
        return 1;
    // Drawing returns to the window; the shadow pass binds this framebuffer again for each frame.
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
    glActiveTexture(GL_TEXTURE0);
    // Runs last, after the GL set-up has succeeded.
    computeLightMatrices(scene);
    return 0;
}
