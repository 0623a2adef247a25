/*
 * Starts the program in-process in the staged folder, replaces its move script with the first
 * motion game's, and plays it tick by tick beside a headless replay of the same script. Every 30th
 * tick, and at the first tick where any drawn placement is lifted above y = 1, it draws an
 * overlaid frame and checks that the snapshot taken just before still matches every piece. At that
 * first lifted tick it also compares frames drawn with the kept shadow map against frames drawn
 * with the whole map redrawn. After each tick every piece must match its headless twin apart from
 * models, and then both replays advance one tick at MOTION_RATE.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <utility>

#include "app/frame_capture.h"
#include "render/shadow_redraw_plan.h"
#include "replay/headless_replay.h"
#include "replay/replay_run.h"
#include "replay/replay_snapshot.h"
#include "replay/script_text.h"
#include "scene/camera_view.h"
#include "tests/overlay/motion_replay.h"
#include "tools/overlay/overlaid_frame.h"

// Natural motion drawn in real frames through the tools' one frame call, on
// the program's own start-up in the staged folder.

namespace {

// The replay's state of a piece, models aside: the window's scene loads real
// models where the headless replay has stand-ins.
bool sameMotion(const Piece& a, const Piece& b)
{
    // Copying b and giving it a's model pointers makes samePiece compare every other field, so a
    // difference in models alone cannot fail the check.
    Piece modelled = b;
    modelled.model = a.model;
    modelled.promotionModel = a.promotionModel;
    return samePiece(a, modelled);
}

// Reads back at the scene's window size, so it must run after a draw and before the next draw
// overwrites the buffer.
Image frameOf(const Scene& scene)
{
    return readBackBuffer(scene.windowWidth, scene.windowHeight);
}

// The frame drawn with the kept shadow map, then with the whole map drawn again.
std::pair<Image, Image> keptAndWhole(Scene& scene, const std::function<void()>& draw)
{
    draw();
    Image kept = frameOf(scene);
    // The flag is set only around the second draw and cleared again, so every later frame in the
    // test goes back to the kept map.
    shadowMapState().redrawWhole = true;
    draw();
    shadowMapState().redrawWhole = false;
    // The kept frame is moved out first; the second element reads the buffer, which now holds the
    // whole-map draw.
    return {std::move(kept), frameOf(scene)};
}

}  // namespace

TEST(DrawnMotionGLTest, FramesDrawnWithNaturalMotionLeaveTheReplayAsTheUndrawnOne)
{
    // ASSERT stops the test at once if the staged folder can't be entered, since start-up runs
    // there.
    ASSERT_EQ(chdir(TOVARUNE_BINARY_DIR "/stage"), 0);
    // Static arrays give a writable program name and a null-terminated argv that outlive this
    // scope.
    static char name[] = "tovarune";
    static char* argv[] = {name, nullptr};
    Scene& scene = startInProcess(1, argv);
    const MotionGame game = motionGame(TOVARUNE_SOURCE_DIR "/tests/overlay/motion_games.pgn", 1);
    // Any script opened at start-up is closed before it is replaced, so the scene reads moves only
    // from the game's script.
    if (scene.moveScript != nullptr)
        std::fclose(scene.moveScript);
    scene.moveScript = openScriptText(game.script);
    applyCameraView(scene, CameraView::WhiteSide);
    drawFirstFrame(scene);

    HeadlessReplay undrawn(game.script);
    const OverlayLook look{false, true, nullptr, &game.timeline, &game.record, std::nullopt, 0};
    int frames = 0;
    bool shadowChecked = false;
    for (int64_t tick = 0; tick <= game.timeline.lengthTicks; ++tick) {
        const std::vector<DrawnPlacement> placements = drawnMotion(scene, game.timeline, tick);
        const bool lifted = std::any_of(placements.begin(), placements.end(),
                                        [](const DrawnPlacement& p) { return p.position.y > 1; });
        // Frames are drawn only on these ticks; over the whole game they must number more than
        // 100.
        if (tick % 30 == 0 || (lifted && !shadowChecked)) {
            const ReplaySnapshot before = takeReplaySnapshot(scene);
            drawOverlaidFrame(scene, look, tick, false);
            ++frames;
            for (const auto& [piece, state] : before.pieces)
                ASSERT_TRUE(samePiece(*piece, state)) << "tick " << tick;
        }
        if (lifted && !shadowChecked) {
            // The kept shadow map follows the lifted piece up and back down.
            shadowChecked = true;
            // A plain frame is drawn first, so the kept shadow map holds the unlifted position
            // before the lifted frame must update it.
            drawOverlaidFrame(scene, {}, tick, false);
            const auto [liftedKept, liftedWhole] =
                keptAndWhole(scene, [&] { drawOverlaidFrame(scene, look, tick, false); });
            const auto [plainKept, plainWhole] = keptAndWhole(scene, [&] { drawOverlaidFrame(scene, {}, tick, false); });
            EXPECT_EQ(liftedKept.rgb, liftedWhole.rgb) << tick;
            EXPECT_EQ(plainKept.rgb, plainWhole.rgb) << tick;
            // The lifted and plain frames must differ, otherwise the two equalities above would
            // hold without showing anything.
            EXPECT_NE(liftedKept.rgb, plainKept.rgb) << tick;
        }
        for (std::size_t i = 0; pieceNumbered(scene, i) != nullptr; ++i)
            ASSERT_TRUE(sameMotion(*pieceNumbered(scene, i), *pieceNumbered(undrawn.scene, i)))
                << "piece " << i << " tick " << tick;
        // Both replays advance by the same single tick after the comparison, so each check
        // compares equal elapsed time.
        advanceReplay(scene, MOTION_RATE, 1);
        advanceReplay(undrawn.scene, MOTION_RATE, 1);
    }
    EXPECT_TRUE(shadowChecked);
    EXPECT_GT(frames, 100);
    EXPECT_TRUE(replayFinished(scene));
}
