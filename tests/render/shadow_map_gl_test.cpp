#include <gtest/gtest.h>

#include <GL/glew.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/frame_capture.h"
#include "image/write_image.h"
#include "render/setup_scene.h"
#include "render/shadow_redraw_plan.h"
#include "replay/headless_replay.h"
#include "replay/replay_run.h"
#include "tests/support/child_process.h"

// The shadow map is kept from frame to frame and drawn again only where
// something moved. These frames come from the program's own start-up and
// frame path in a copy of the staged folder with a script of their own.

namespace {

// Captures, a piece taken by the piece that took, a promotion.
const char* const SCRIPT =
    "e2 e4\nd7 d5\ne4 d5\nc7 c6\nd5 c6\nc8 d7\nc6 b7\nd8 c7\nb7 a8q\nc7 a5\n";
constexpr float TICKS_PER_SECOND = 15;

Scene& startWithScript(const std::string& script)
{
    const std::filesystem::path stage = TOVARUNE_BINARY_DIR "/stage";
    const std::filesystem::path folder = makeTemporaryFolder("shadow-map");
    for (const auto& entry : std::filesystem::directory_iterator(stage))
        if (entry.path().filename() != "gameplan.txt")
            std::filesystem::create_symlink(entry.path(), folder / entry.path().filename());
    std::ofstream(folder / "gameplan.txt") << script;
    EXPECT_EQ(chdir(folder.c_str()), 0);
    static char name[] = "tovarune";
    static char* argv[] = {name, nullptr};
    Scene& scene = startInProcess(1, argv);
    drawFirstFrame(scene);
    return scene;
}

int differingPixels(const Image& a, const Image& b)
{
    int count = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            count += std::memcmp(a.pixel(x, y), b.pixel(x, y), 3) != 0;
    return count;
}

// A frame drawn with the whole shadow map redrawn, leaving the kept map
// exactly as it was, so the kept path goes on from its own contents.
Image wholeRedrawFrame(const Scene& scene)
{
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    GLuint saved = 0;
    glGenTextures(1, &saved);
    glBindTexture(GL_TEXTURE_2D, saved);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, SHADOW_MAP_SIZE, SHADOW_MAP_SIZE, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);  // complete, so copyable
    glCopyImageSubData(scene.shadowTexture, GL_TEXTURE_2D, 0, 0, 0, 0, saved, GL_TEXTURE_2D, 0, 0, 0, 0,
                       SHADOW_MAP_SIZE, SHADOW_MAP_SIZE, 1);
    shadowMapState().redrawWhole = true;
    const Image image = renderToImage(scene);
    shadowMapState().redrawWhole = false;
    glCopyImageSubData(saved, GL_TEXTURE_2D, 0, 0, 0, 0, scene.shadowTexture, GL_TEXTURE_2D, 0, 0, 0, 0,
                       SHADOW_MAP_SIZE, SHADOW_MAP_SIZE, 1);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << "map saved and restored";
    glDeleteTextures(1, &saved);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
    return image;
}

// Plays the script with a frame after every ticksPerFrame ticks and compares
// 20 stills spread over the game with frames whose map was drawn whole.
void compareThroughTheGame(int ticksPerFrame)
{
    Scene& scene = startWithScript(SCRIPT);
    const std::optional<int64_t> length = replayLengthInTicks(SCRIPT, TICKS_PER_SECOND, 100000);
    ASSERT_TRUE(length);
    ASSERT_GT(*length, 300);
    constexpr int MOMENTS = 20;
    int compared = 0, changing = 0;
    Image previous;
    for (int64_t tick = 0, moment = 1; moment <= MOMENTS;) {
        const int64_t momentTick = moment * (*length + 10) / MOMENTS;
        const int64_t ticks = std::min<int64_t>(ticksPerFrame, momentTick - tick);
        advanceReplay(scene, TICKS_PER_SECOND, ticks);
        tick += ticks;
        const Image kept = renderToImage(scene);
        if (tick != momentTick)
            continue;
        ++moment;
        const Image whole = wholeRedrawFrame(scene);
        const int differing = differingPixels(kept, whole);
        EXPECT_EQ(differing, 0) << "tick " << tick << ", " << ticksPerFrame << " a frame";
        if (differing != 0) {
            const std::string name = std::to_string(ticksPerFrame) + "-" + std::to_string(tick) + ".ppm";
            writePpm(kept, TOVARUNE_BINARY_DIR "/test-tmp/kept-" + name);
            writePpm(whole, TOVARUNE_BINARY_DIR "/test-tmp/whole-" + name);
        }
        changing += !previous.rgb.empty() && differingPixels(previous, kept) > 0;
        previous = kept;
        ++compared;
    }
    EXPECT_EQ(compared, MOMENTS);
    EXPECT_TRUE(replayFinished(scene));
    // The moments show a game in motion, not one picture over and over.
    EXPECT_GT(changing, MOMENTS / 2);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace

// A frame after every tick, as the recorder draws them.
TEST(ShadowMapGLTest, TheKeptMapShowsWhatAWholeRedrawShowsThroughoutAGame)
{
    compareThroughTheGame(1);
}

// Several ticks between frames, as a viewer that falls behind its ticks draws
// them: the pieces jump further from one frame to the next.
TEST(ShadowMapGLTest, TheKeptMapKeepsUpWithPiecesThatJump)
{
    compareThroughTheGame(9);
}

TEST(ShadowMapGLTest, AMapNothingMovedOnIsNotDrawnAgain)
{
    Scene& scene = startWithScript("");
    const Image before = renderToImage(scene);
    // Depth 0 everywhere in the map puts the whole board in shadow; a frame
    // in which nothing moved keeps that map, a whole redraw repairs it.
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, scene.shadowFramebuffer);
    glClearDepth(0.0);
    glClear(GL_DEPTH_BUFFER_BIT);
    glClearDepth(1.0);
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
    const Image darkened = renderToImage(scene);
    EXPECT_GT(differingPixels(before, darkened), 10000);
    shadowMapState().redrawWhole = true;
    const Image repaired = renderToImage(scene);
    shadowMapState().redrawWhole = false;
    EXPECT_EQ(differingPixels(before, repaired), 0);
    EXPECT_EQ(differingPixels(before, renderToImage(scene)), 0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}
