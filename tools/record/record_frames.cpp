/*
 * Draws a replay tick by tick, with each frame read back while the next one is drawn. recordFrames
 * first draws one frame to discard. It then runs the replay undrawn up to the first wanted frame,
 * emits the title frames at firstTick, and emits one frame per tick until endTick. emit draws a
 * frame and queues its read; passOn writes the oldest pending frame. `drawn` counts the frames
 * queued and `result.frames` counts those written.
 */
#include "tools/record/record_frames.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "app/frame_capture.h"
#include "tools/overlay/overlaid_frame.h"
#include "tools/record/frame_sink.h"
#include "replay/replay_run.h"
#include "scene/camera_view.h"
#include "tools/record/progress_bar.h"
#include "tools/common/stop_signals.h"

// llround rounds half away from zero: 2.5 s at 30 ticks per second gives 75, and 0.01 s at 60
// gives 0.6, which rounds to 1.
int64_t tickAt(double seconds, double ticksPerSecond)
{
    return std::llround(seconds * ticksPerSecond);
}

namespace {

// A recording under way: the frames drawn so far and those passed on, one
// behind, so that reading a frame back overlaps drawing the next.
struct FrameRun {
    Scene& scene;
    CameraView camera;
    const OverlayLook& look;
    FrameSink& sink;
    const ProgressBar& bar;
    int64_t firstFrame = 0;
    int64_t drawn = 0;
    RecordResult result;
};

bool passOn(FrameRun& run)
{
    // Written frames are numbered from the plan's fromFrame. With fromFrame 100, the third write
    // is frame 102.
    if (!writeFrame(run.sink, run.firstFrame + run.result.frames)) {
        run.result.writeFailed = true;
        run.result.stopSignal = stopSignal();
        return false;
    }
    ++run.result.frames;
    showProgress(run.bar, run.result.frames);
    return true;
}

// False once the recording has to stop.
bool emit(FrameRun& run, int64_t tick, bool title)
{
    run.result.stopSignal = stopSignal();
    if (run.result.stopSignal != 0)
        return false;
    applyCameraView(run.scene, run.camera);
    drawOverlaidFrame(run.scene, run.look, tick, title);
    queueReadBack(run.sink.reader);
    ++run.drawn;
    // While only one frame is pending, nothing is written. The first emit leaves drawn 1 and
    // frames 0; the second writes frame 0, leaving frames at 1.
    return run.drawn - run.result.frames < 2 || passOn(run);
}

}  // namespace

RecordResult recordFrames(Scene& scene, float ticksPerSecond, const FramePlan& plan, int64_t expectedFrames,
                          CameraView camera, const OverlayLook& look, FrameSink& sink)
{
    drawFirstFrame(scene);
    const ProgressBar bar = startProgress(expectedFrames);
    FrameRun run{scene, camera, look, sink, bar, plan.fromFrame, 0, {}};
    const int64_t endFrame = plan.toFrame.value_or(INT64_MAX);
    int64_t frame = plan.fromFrame;
    // Past the title frames, frames and ticks match one to one. With 60 title frames and fromFrame
    // 100, 40 ticks are skipped; with fromFrame 30, none are.
    const int64_t skippedTicks = std::max<int64_t>(0, plan.fromFrame - plan.titleFrames);
    // The replay before the first frame runs without drawing.
    advanceReplay(scene, ticksPerSecond, plan.firstTick + skippedTicks, stopRequested);
    bool going = true;
    // Every title frame shows firstTick. A part that starts beyond them skips this loop.
    for (; going && frame < plan.titleFrames && frame < endFrame; ++frame)
        going = emit(run, plan.firstTick, true);
    // Requires plan.endTick to be set.
    for (int64_t tick = plan.firstTick + skippedTicks; going && frame < endFrame && tick < *plan.endTick;
         ++tick, ++frame) {
        going = emit(run, tick, false);
        // Each frame is drawn before its tick advances, so frame k shows the state after firstTick
        // + k updates.
        advanceReplay(scene, ticksPerSecond, 1);
    }
    // The last pending frame is written unless a stop or a failed write ended the loop.
    if (going && run.drawn > run.result.frames)
        passOn(run);
    endProgress(bar);
    return run.result;
}
