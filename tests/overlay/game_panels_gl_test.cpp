#include <gtest/gtest.h>

#include <GL/glew.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "app/frame_capture.h"
#include "render/render_frame.h"
#include "replay/replay_run.h"
#include "replay/script_text.h"
#include "scene/camera_view.h"
#include "tests/overlay/motion_replay.h"
#include "tests/overlay/overlay_gl_scene.h"
#include "tools/overlay/draw_caption.h"
#include "tools/overlay/draw_game_panels.h"
#include "tools/overlay/overlaid_frame.h"
#include "tools/overlay/text_bitmap.h"
#include "tools/overlay/utf8.h"

// The evaluation bar and the players' panel over the program's own frames,
// in the staged folder; llvmpipe renders bit-identically.

namespace {

const std::string GAMES = TOVARUNE_SOURCE_DIR "/tests/overlay/panel_games.pgn";

// Started with `game`'s script, played `ticks` ticks, seen from White's side.
Scene& startWith(const MotionGame& game, int64_t ticks)
{
    EXPECT_EQ(chdir(TOVARUNE_BINARY_DIR "/stage"), 0);
    static char name[] = "tovarune";
    static char* argv[] = {name, nullptr};
    Scene& scene = startInProcess(1, argv);
    if (scene.moveScript != nullptr)
        std::fclose(scene.moveScript);
    scene.moveScript = openScriptText(game.script);
    advanceReplay(scene, MOTION_RATE, ticks);
    applyCameraView(scene, CameraView::WhiteSide);
    drawFirstFrame(scene);
    return scene;
}

MeasureText measureWith(const CaptionFont& font, int areaWidth)
{
    return [&font, areaWidth](const std::string& text, int size) {
        return measureText(font.regular, decodeUtf8(text), size, areaWidth);
    };
}

// The first row, from the top, of the bar's middle column that is White's light grey.
int firstLightRow(const Image& image, const WindowRect& bar)
{
    for (int y = bar.y; y < bar.y + bar.height; ++y)
        if (brightness(image.pixel(bar.x + bar.width / 2, y)) > 200)
            return y;
    return -1;
}

int lastLightRow(const Image& image, const WindowRect& bar)
{
    for (int y = bar.y + bar.height - 1; y >= bar.y; --y)
        if (brightness(image.pixel(bar.x + bar.width / 2, y)) > 200)
            return y;
    return -1;
}

}  // namespace

// Both players' clocks are drawn as their text, in the panel's corner,
// and nothing of the frame outside the panel changes.
TEST(GamePanelsGLTest, ThePanelShowsBothClocksAsText)
{
    const MotionGame game = motionGame(GAMES, 1);
    ASSERT_GE(game.timeline.moves.size(), 3u);
    const int64_t tick = game.timeline.moves[2].startTick - 1;  // 1... d5 at rest: both clocks known
    Scene& scene = startWith(game, tick);
    auto font = captionFont();
    ASSERT_NE(font, nullptr);
    OverlayLook look{false, false, nullptr, &game.timeline, &game.record, std::nullopt, 0};
    drawOverlaidFrame(scene, look, tick, false);
    const Image plain = readBackBuffer(scene.windowWidth, scene.windowHeight);
    look.panels = {false, true, false, false, font.get()};
    drawOverlaidFrame(scene, look, tick, false);
    const Image shown = readBackBuffer(scene.windowWidth, scene.windowHeight);

    const std::optional<PlayerLines> lines = playerLinesAt(look.panels, game.timeline, game.record, scene, tick);
    ASSERT_TRUE(lines);
    EXPECT_EQ(lines->white.clock, "3:12");
    EXPECT_EQ(lines->black.clock, "1:02:03");
    const TextPanel panel =
        layoutPlayerPanel(*lines, false, scene.windowWidth, scene.windowHeight, 0, measureWith(*font, scene.windowWidth));
    const WindowRect& r = panel.rect;
    int outside = 0;
    for (int y = 0; y < shown.height; ++y)
        for (int x = 0; x < shown.width; ++x)
            if (x < r.x || x >= r.x + r.width || y < r.y || y >= r.y + r.height)
                outside += std::memcmp(shown.pixel(x, y), plain.pixel(x, y), 3) != 0;
    EXPECT_EQ(outside, 0);
    int clocksFound = 0;
    for (const PanelText& text : panel.texts) {
        if (text.text != "3:12" && text.text != "1:02:03")
            continue;
        ++clocksFound;
        // Every fully inked texel of the clock is a pixel of the text's grey where the layout puts it.
        const TextBitmap bitmap = rasteriseText(font->regular, text.text, panel.textSize);
        int solid = 0;
        for (int y = 0; y < bitmap.height; ++y)
            for (int x = 0; x < bitmap.width; ++x)
                if (bitmap.at(x, y) == 255) {
                    ++solid;
                    const unsigned char* c = shown.pixel(text.x + x, text.baselineY - bitmap.baseline + y);
                    EXPECT_TRUE(c[0] == 245 && c[1] == 245 && c[2] == 245) << text.text << " " << x << "," << y;
                }
        EXPECT_GT(solid, 10) << text.text;
    }
    EXPECT_EQ(clocksFound, 2);
    saveOnFailure(shown, "panel-clocks");
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// White's light part of the bar grows from White's end: from the bottom seen
// from White's side, from the top seen from Black's.
TEST(GamePanelsGLTest, TheBarSplitsForTheSideAheadAndFlipsWithTheView)
{
    const MotionGame game = motionGame(GAMES, 3);
    Scene& scene = startWith(game, 0);
    auto font = captionFont();
    ASSERT_NE(font, nullptr);
    const auto frameWith = [&](double pawns, bool blackAtBottom) {
        GameRecord record = game.record;
        record.startEvaluation = MoveEvaluation{false, pawns, 0};
        renderFrame(scene);
        drawGamePanels(scene, {true, false, false, blackAtBottom, font.get()}, game.timeline, record, 0,
                       scene.windowWidth);
        return readBackBuffer(scene.windowWidth, scene.windowHeight);
    };
    const WindowRect bar =
        layoutEvaluationBar({}, false, scene.windowWidth, scene.windowHeight, nullptr).bar;
    const Image ahead = frameWith(2, false), behind = frameWith(-2, false);
    const int aheadSplit = firstLightRow(ahead, bar), behindSplit = firstLightRow(behind, bar);
    // Light down to the bar's bottom, from higher up when White is ahead.
    EXPECT_EQ(lastLightRow(ahead, bar), bar.y + bar.height - 1);
    EXPECT_EQ(lastLightRow(behind, bar), bar.y + bar.height - 1);
    EXPECT_LT(aheadSplit, bar.y + bar.height / 2);
    EXPECT_GT(behindSplit, bar.y + bar.height / 2);
    const double share = whiteShareOf({false, 2, 0});
    EXPECT_NEAR(aheadSplit, bar.y + bar.height * (1 - share), 1.5);
    EXPECT_NEAR(behindSplit, bar.y + bar.height * share, 1.5);
    saveOnFailure(ahead, "bar-ahead");

    // Seen from Black's side, White's part hangs from the top.
    const Image flipped = frameWith(2, true);
    EXPECT_EQ(firstLightRow(flipped, bar), bar.y);
    EXPECT_NEAR(lastLightRow(flipped, bar) + 1, bar.y + bar.height * share, 1.5);
    saveOnFailure(flipped, "bar-flipped");

    // With no evaluation anywhere there is no bar.
    renderFrame(scene);
    const Image plain = readBackBuffer(scene.windowWidth, scene.windowHeight);
    renderFrame(scene);
    drawGamePanels(scene, {true, true, false, false, font.get()}, game.timeline, game.record, 0, scene.windowWidth);
    EXPECT_EQ(readBackBuffer(scene.windowWidth, scene.windowHeight).rgb, plain.rgb);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}
