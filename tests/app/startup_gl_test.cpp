/*
 * Starts the viewer inside this test process from the staged folder and inspects the GL state and
 * Scene it left ready: the window size, the piece lists, the shader program, a shadow texture on
 * unit 1 set for depth comparison, the mesh triples of every model, and the light view. A second
 * test checks the plain-float camera and light matrices against what gluPerspective, glTranslatef,
 * glRotatef and gluLookAt put on GL's model-view stack.
 */
#include <gtest/gtest.h>

#include <GL/glew.h>
#include <GL/glu.h>
#include <unistd.h>

#include "app/frame_capture.h"
#include "scene/camera_matrices.h"
#include "scene/matrices.h"
#include "assets/model.h"
#include "render/setup_scene.h"

namespace {

Scene& startInStage()
{
    // Relative paths such as models/ are resolved against the staged folder.
    EXPECT_EQ(chdir(TOVARUNE_BINARY_DIR "/stage"), 0);
    // Static, so argv stays valid after this function returns.
    static char name[] = "tovarune";
    static char* argv[] = {name, nullptr};
    return startInProcess(1, argv);
}

Matrix4 modelViewAfter(void (*apply)())
{
    Matrix4 m{};
    // The push and pop leave GL's model-view matrix as it was, and each reading starts from
    // identity; the projection builders are applied here too, since only the resulting matrix is
    // read.
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    apply();
    glGetFloatv(GL_MODELVIEW_MATRIX, m.data());
    glPopMatrix();
    return m;
}

void expectNear(const Matrix4& actual, const Matrix4& expected, float tolerance, const char* what)
{
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(actual[i], expected[i], tolerance) << what << " element " << i;
}

}  // namespace

TEST(StartupGLTest, LeavesTheSceneAndTheShadowTargetReady)
{
    Scene& scene = startInStage();
    EXPECT_EQ(scene.windowWidth, 1024);
    EXPECT_EQ(scene.windowHeight, 768);
    EXPECT_EQ(scene.whitePieces.size(), 16u);
    EXPECT_EQ(scene.blackPieces.size(), 16u);
    EXPECT_NE(scene.moveScript, nullptr);
    EXPECT_NE(scene.shaderProgram, 0u);

    GLint value = 0;
    glGetIntegerv(GL_ACTIVE_TEXTURE, &value);
    EXPECT_EQ(value, GL_TEXTURE0);
    glGetIntegerv(GL_FRAMEBUFFER_BINDING_EXT, &value);
    EXPECT_EQ(value, 0);
    glActiveTexture(GL_TEXTURE1);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &value);
    EXPECT_EQ(static_cast<GLuint>(value), scene.shadowTexture);
    EXPECT_NE(scene.shadowTexture, 0u);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &value);
    EXPECT_EQ(value, SHADOW_MAP_SIZE);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, &value);
    EXPECT_EQ(value, GL_COMPARE_R_TO_TEXTURE);
    glActiveTexture(GL_TEXTURE0);

    // Every generated model came through the loader with textured meshes.
    std::vector<const Piece*> objects = {scene.board, scene.skyBox};
    objects.insert(objects.end(), scene.whitePieces.begin(), scene.whitePieces.end());
    objects.insert(objects.end(), scene.blackPieces.begin(), scene.blackPieces.end());
    for (const Piece* object : objects) {
        ASSERT_GE(object->model->meshes.size(), 3u);
        // Meshes are stored flat in triples of texture, buffer and face count.
        for (std::size_t i = 0; i < object->model->meshes.size(); i += 3) {
            EXPECT_NE(object->model->meshes[i], 0u) << "texture";
            EXPECT_NE(object->model->meshes[i + 1], 0u) << "buffer";
            EXPECT_GT(object->model->meshes[i + 2], 0u) << "faces";
        }
    }

    // The light's own view carries its position to the origin.
    const Vector3 light = transformPoint(scene.lightView, lightPosition);
    EXPECT_NEAR(light.x, 0, 1e-4f);
    EXPECT_NEAR(light.y, 0, 1e-4f);
    EXPECT_NEAR(light.z, 0, 1e-4f);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST(StartupGLTest, PlainFloatMatricesMatchGlsOwn)
{
    Scene& scene = startInStage();
    // Static because the lambdas below capture nothing, as they must to become plain function
    // pointers, and they read the camera through static storage.
    static OrbitCamera camera;
    // 1234.5 checks that yaws past a full turn still agree with GL.
    for (float yaw : {0.0f, 37.5f, 90.0f, 271.0f, 1234.5f}) {
        camera = {yaw, 30, 10, 25};
        scene.camera = &camera;
        scene.windowWidth = 1280;
        scene.windowHeight = 720;
        updateCameraMatrices(scene);
        expectNear(scene.cameraProjection, modelViewAfter([] { gluPerspective(45, 1280.0 / 720.0, 1, 150); }), 1e-6f,
                   "projection");
        // The view allows 2e-5 rather than 1e-6, since the composed translation and two rotations
        // add float rounding.
        expectNear(scene.cameraView, modelViewAfter([] {
                       glTranslatef(0, 0, -camera.distance);
                       glRotatef(camera.pitch, 1, 0, 0);
                       glRotatef(camera.yaw, 0, 1, 0);
                   }),
                   2e-5f, "view");
    }
    computeLightMatrices(scene);
    expectNear(scene.lightProjection, modelViewAfter([] { gluPerspective(45, 1, 20, 50); }), 1e-6f, "light projection");
    expectNear(scene.lightView, modelViewAfter([] { gluLookAt(-25, 20, -15, 0, 0, 0, 0, 1, 0); }), 2e-5f, "light view");
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}
