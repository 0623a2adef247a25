#include <gtest/gtest.h>

#include <GL/glew.h>
#include <GL/freeglut.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "scene/board_geometry.h"
#include "tests/support/child_process.h"
#include "tests/support/started_viewer.h"
#include "app/frame_capture.h"
#include "image/write_image.h"
#include "replay/replay_run.h"
#include "render/draw_object.h"
#include "render/frame_passes.h"
#include "render/render_frame.h"
#include "scene/camera_matrices.h"
#include "scene/matrices.h"

// Frames rendered by the program's own start-up and frame path, in the staged
// folder with the generated models. llvmpipe renders bit-identically run to
// run, so equal scenes give equal images; the thresholds below only separate
// "changed" from "unchanged" and light from dark.

namespace {

// The script stays closed: these frames show positions set by the tests.
Scene& startInStage()
{
    EXPECT_EQ(chdir(TOVARUNE_BINARY_DIR "/stage"), 0);
    return startWithScriptClosed();
}

struct Pixel {
    int x, y;
};

Pixel project(const Scene& scene, Vector3 world)
{
    const Vector3 ndc = transformPoint(multiply(scene.cameraProjection, scene.cameraView), world);
    return {static_cast<int>((ndc.x + 1) / 2 * scene.windowWidth),
            static_cast<int>((1 - ndc.y) / 2 * scene.windowHeight)};
}

double luminance(const Image& image, Pixel p, int radius = 2)
{
    double sum = 0;
    int count = 0;
    for (int y = p.y - radius; y <= p.y + radius; ++y)
        for (int x = p.x - radius; x <= p.x + radius; ++x)
            if (x >= 0 && y >= 0 && x < image.width && y < image.height) {
                const unsigned char* c = image.pixel(x, y);
                sum += 0.299 * c[0] + 0.587 * c[1] + 0.114 * c[2];
                ++count;
            }
    return count > 0 ? sum / count : 0;
}

int differingPixels(const Image& a, const Image& b, const std::function<bool(int, int)>& where)
{
    int count = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            if (where(x, y) && std::memcmp(a.pixel(x, y), b.pixel(x, y), 3) != 0)
                ++count;
    return count;
}

// The stencil left by the board mask: 1 inside the board's silhouette.
std::vector<unsigned char> boardSilhouette(const Scene& scene)
{
    std::vector<unsigned char> stencil(static_cast<std::size_t>(scene.windowWidth) * scene.windowHeight);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, scene.windowWidth, scene.windowHeight, GL_STENCIL_INDEX, GL_UNSIGNED_BYTE, stencil.data());
    return stencil;
}

bool insideSilhouette(const Scene& scene, const std::vector<unsigned char>& stencil, int x, int y)
{
    return stencil[static_cast<std::size_t>(scene.windowHeight - 1 - y) * scene.windowWidth + x] == 1;
}

void keepOnly(Scene& scene, const Piece* kept)
{
    for (auto* pieces : {&scene.whitePieces, &scene.blackPieces})
        for (Piece* piece : *pieces)
            piece->inPlay = piece == kept;
}

// Asks for a new window size and waits for the reshape callback to report
// it; false when it did not arrive within 0.4 s.
bool resizeWindow(const Scene& scene, int width, int height)
{
    glutReshapeWindow(width, height);
    for (int i = 0; i < 20 && (scene.windowWidth != width || scene.windowHeight != height); ++i) {
        glutMainLoopEvent();
        usleep(20000);
    }
    return scene.windowWidth == width && scene.windowHeight == height;
}

void saveOnFailure(const Image& image, const std::string& name)
{
    if (testing::Test::HasFailure())
        writePpm(image, TOVARUNE_BINARY_DIR "/test-tmp/" + name + ".ppm");
}

}  // namespace

TEST(RenderGLTest, SquaresAndPiecesHaveTheirColours)
{
    Scene& scene = startInStage();
    // From the light's side of the board, where the pieces' lit faces show.
    scene.camera->yaw = 125;
    updateCameraMatrices(scene);
    const Image start = renderToImage(scene);
    double white = 0, black = 0;
    for (const auto* pieces : {&scene.whitePieces, &scene.blackPieces})
        for (Piece* piece : *pieces) {
            // Each piece of the starting position can be seen: taking it
            // away changes pixels where its body stands on screen.
            const Pixel base = project(scene, piece->position);
            const Pixel top = project(scene, {piece->position.x, 3.0f, piece->position.z});
            piece->inPlay = false;
            const Image without = renderToImage(scene);
            piece->inPlay = true;
            const int changed = differingPixels(start, without, [&](int x, int y) {
                return std::abs(x - base.x) < 25 && y <= base.y && y >= top.y;
            });
            EXPECT_GT(changed, 30) << static_cast<char>(piece->column) << piece->row;
            const Pixel body = project(scene, {piece->position.x, 1.0f, piece->position.z});
            (pieces == &scene.whitePieces ? white : black) += luminance(start, body, 1) / 16;
        }
    EXPECT_GT(white, black + 40) << "white pieces " << white << ", black pieces " << black;

    keepOnly(scene, nullptr);
    const Image empty = renderToImage(scene);
    const double a1 = luminance(empty, project(scene, {squareCoordinate(0), 0, squareCoordinate(0)}));
    const double h1 = luminance(empty, project(scene, {squareCoordinate(0), 0, squareCoordinate(7)}));
    const double a8 = luminance(empty, project(scene, {squareCoordinate(7), 0, squareCoordinate(0)}));
    const double h8 = luminance(empty, project(scene, {squareCoordinate(7), 0, squareCoordinate(7)}));
    EXPECT_LT(a1 + 20, h1) << "a1 dark, h1 light";
    EXPECT_LT(h8 + 20, a8) << "h8 dark, a8 light";
    saveOnFailure(start, "start-position");
    writePpm(start, TOVARUNE_BINARY_DIR "/test-tmp/look.ppm");
    saveOnFailure(empty, "empty-board");
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST(RenderGLTest, APieceCastsAShadowAwayFromTheLight)
{
    Scene& scene = startInStage();
    Piece* queen = *std::prev(scene.whitePieces.end(), 2);
    queen->position = {0, 0, 0};
    keepOnly(scene, queen);
    const Image with = renderToImage(scene);
    queen->inPlay = false;
    const Image without = renderToImage(scene);
    // Where the ray from the light past a point 2.5 units up the queen meets the board.
    const float t = lightPosition.y / (lightPosition.y - 2.5f);
    const Vector3 shadowPoint = {lightPosition.x * (1 - t), 0, lightPosition.z * (1 - t)};
    const Pixel p = project(scene, shadowPoint);
    EXPECT_LT(luminance(with, p) + 15, luminance(without, p));
    // On the light's side of the queen the board is as lit as without her.
    const Pixel lit = project(scene, {-2.5f, 0, -1.5f});
    EXPECT_NEAR(luminance(with, lit), luminance(without, lit), 2.0);
    saveOnFailure(with, "shadow");
}

TEST(RenderGLTest, MirrorImagesStayInsideTheBoardAndShowThroughIt)
{
    Scene& scene = startInStage();
    // Off the board's near edge, so that part of its mirror image falls
    // outside the board's silhouette on screen.
    Piece* king = scene.whitePieces.back();
    king->position = {0, 0, 13.0f};
    std::vector<Piece*> everyPiece(scene.whitePieces.begin(), scene.whitePieces.end());
    everyPiece.insert(everyPiece.end(), scene.blackPieces.begin(), scene.blackPieces.end());

    // A frame in which one pass draws nothing of the given objects, every
    // other pass and all GL state as usual.
    auto frameHiding = [&](std::string_view hiddenIn, const std::vector<Piece*>& hidden) {
        for (const FramePass& pass : FRAME_PASSES) {
            const bool hiding = hiddenIn == pass.name;
            for (Piece* piece : hidden)
                piece->inPlay = !hiding;
            pass.draw(scene);
        }
        for (Piece* piece : hidden)
            piece->inPlay = true;
        glFinish();
        return readBackBuffer(scene.windowWidth, scene.windowHeight);
    };
    const Image full = frameHiding("", {});
    const std::vector<unsigned char> stencil = boardSilhouette(scene);
    const Image noMirror = frameHiding("mirror", everyPiece);
    const Image noBoard = frameHiding("board", {scene.board});

    auto inside = [&](int x, int y) { return insideSilhouette(scene, stencil, x, y); };
    EXPECT_GT(differingPixels(full, noMirror, inside), 2000);
    EXPECT_EQ(differingPixels(full, noMirror, [&](int x, int y) { return !inside(x, y); }), 0);
    // The king's mirror image would reach below the board's near edge.
    const Pixel kingBase = project(scene, king->position);
    EXPECT_FALSE(inside(kingBase.x, std::min(kingBase.y + 60, scene.windowHeight - 1)));

    // Where mirror images show, the board is blended over them: the pixels
    // are neither the bare reflection nor the board without it.
    int blended = 0, reflected = 0;
    for (int y = 0; y < full.height; ++y)
        for (int x = 0; x < full.width; ++x)
            if (inside(x, y) && std::memcmp(full.pixel(x, y), noMirror.pixel(x, y), 3) != 0) {
                ++reflected;
                blended += std::memcmp(full.pixel(x, y), noBoard.pixel(x, y), 3) != 0;
            }
    EXPECT_GT(blended, reflected * 9 / 10);
    saveOnFailure(full, "mirror-full");
    saveOnFailure(noMirror, "mirror-none");
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST(RenderGLTest, APieceThatLeftPlayLeavesNoTrace)
{
    Scene& scene = startInStage();
    Piece* pawn = scene.blackPieces.front();
    pawn->inPlay = false;
    const Image gone = renderToImage(scene);
    pawn->position = {0, 0, 0};  // wherever it was left, it casts and mirrors nothing
    pawn->scale = 3;
    const Image moved = renderToImage(scene);
    EXPECT_EQ(differingPixels(gone, moved, [](int, int) { return true; }), 0);
    pawn->inPlay = true;
    const Image present = renderToImage(scene);
    EXPECT_GT(differingPixels(gone, present, [](int, int) { return true; }), 1000);
}

TEST(RenderGLTest, TheFrameRateSitsTopLeftInGreyAndStaysThereAfterAResize)
{
    Scene& scene = startInStage();
    scene.framesPerSecond = 88.25f;
    for (auto [width, height] : {std::pair{1024, 768}, {800, 500}}) {
        ASSERT_TRUE(resizeWindow(scene, width, height));
        const Image image = renderToImage(scene);
        int top = image.height, bottom = -1, right = -1;
        for (int y = 0; y < 80; ++y)
            for (int x = 0; x < 300; ++x) {
                const unsigned char* c = image.pixel(x, y);
                if (c[0] == c[1] && c[1] == c[2] && (c[0] == 127 || c[0] == 128)) {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                    right = std::max(right, x);
                }
            }
        // Helvetica 18 stands on the baseline 40 pixels down; only the tail
        // of the "p" reaches a few pixels below it.
        EXPECT_GE(top, 40 - 18) << width;
        EXPECT_LE(top, 40 - 8) << width;
        EXPECT_GE(bottom, 36) << width;
        EXPECT_LE(bottom, 44) << width;
        EXPECT_GT(right, 60) << width;
        saveOnFailure(image, "overlay-" + std::to_string(width));
    }
}

TEST(RenderGLTest, AFrameWithoutTheOverlayLosesOnlyTheFrameRate)
{
    Scene& scene = startInStage();
    scene.framesPerSecond = 88.25f;
    const Image full = renderToImage(scene);
    renderFrameWithout(scene, "overlay");
    const Image bare = readBackBuffer(scene.windowWidth, scene.windowHeight);
    auto nearText = [](int x, int y) { return x < 300 && y < 50; };
    EXPECT_GT(differingPixels(full, bare, nearText), 100);
    EXPECT_EQ(differingPixels(full, bare, [&](int x, int y) { return !nearText(x, y); }), 0);
    // Leaving the overlay out changes no state the next frame starts from.
    EXPECT_EQ(differingPixels(full, renderToImage(scene), [](int, int) { return true; }), 0);
    // Any other pass left out changes the picture.
    for (const FramePass& pass : FRAME_PASSES) {
        renderFrameWithout(scene, pass.name);
        const Image without = readBackBuffer(scene.windowWidth, scene.windowHeight);
        EXPECT_GT(differingPixels(full, without, [](int, int) { return true; }), 100) << pass.name;
        renderToImage(scene);
    }
}

TEST(RenderGLTest, TheSkyFillsTheViewAboveTheBoardAtEveryAngle)
{
    Scene& scene = startInStage();
    for (float yaw = 0; yaw < 360; yaw += 45) {
        scene.camera->yaw = yaw;
        updateCameraMatrices(scene);
        const Image image = renderToImage(scene);
        // The clear colour is black: any black pixel in the upper band,
        // right of the frame-rate text, is a hole in the sky box.
        int holes = 0;
        double brightness = 0;
        for (int y = 0; y < 120; ++y)
            for (int x = 300; x < image.width; ++x) {
                const unsigned char* c = image.pixel(x, y);
                holes += c[0] == 0 && c[1] == 0 && c[2] == 0;
                brightness += luminance(image, {x, y}, 0);
            }
        EXPECT_EQ(holes, 0) << "yaw " << yaw;
        EXPECT_GT(brightness / (120.0 * (image.width - 300)), 40.0) << "yaw " << yaw;
        saveOnFailure(image, "sky-" + std::to_string(static_cast<int>(yaw)));
    }
}

// The mask, mirror and board passes are scissored to the board's projected
// box; the frame's mask must still hold the board's whole silhouette, seen
// near and far, from low and high, in a wide and a narrow window.
TEST(RenderGLTest, TheBoardsWholeSilhouetteSurvivesTheScissor)
{
    Scene& scene = startInStage();
    struct View {
        float yaw, pitch, distance;
    };
    const View views[] = {{0, 30, 25}, {45, 30, 25}, {135, 10, 38}, {200, 85, 38}, {300, 60, 60}, {90, 10, 60}};
    for (auto [width, height] : {std::pair{1024, 768}, {500, 800}}) {
        ASSERT_TRUE(resizeWindow(scene, width, height));
        for (const View& view : views) {
            scene.camera->yaw = view.yaw;
            scene.camera->pitch = view.pitch;
            scene.camera->distance = view.distance;
            updateCameraMatrices(scene);
            renderToImage(scene);
            const std::vector<unsigned char> framed = boardSilhouette(scene);

            // The same silhouette drawn with no scissor at all.
            glClear(GL_STENCIL_BUFFER_BIT);
            glMatrixMode(GL_PROJECTION);
            glLoadMatrixf(scene.cameraProjection.data());
            glMatrixMode(GL_MODELVIEW);
            glLoadMatrixf(scene.cameraView.data());
            glDisable(GL_DEPTH_TEST);
            glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
            glEnable(GL_STENCIL_TEST);
            glStencilOp(GL_REPLACE, GL_REPLACE, GL_REPLACE);
            glStencilFunc(GL_ALWAYS, 1, 0xFFFFFFFF);
            drawObject(*scene.board, IncludeBoard);
            glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
            glEnable(GL_DEPTH_TEST);
            glDisable(GL_STENCIL_TEST);
            const std::vector<unsigned char> whole = boardSilhouette(scene);

            const auto covered = std::count(whole.begin(), whole.end(), 1);
            EXPECT_GT(covered, width * height / 50) << width << " yaw " << view.yaw << " pitch " << view.pitch;
            EXPECT_TRUE(framed == whole) << width << " yaw " << view.yaw << " pitch " << view.pitch << ": "
                                         << std::count(framed.begin(), framed.end(), 1) << " of " << covered
                                         << " pixels";
        }
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}
