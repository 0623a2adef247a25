#include "tools/record/planned_frames.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "app/frame_capture.h"
#include "replay/replay_run.h"
#include "scene/camera_view.h"
#include "tools/overlay/overlaid_frame.h"
#include "tools/process/progress_bar.h"
#include "tools/process/stop_signals.h"
#include "tools/record/frame_sink.h"

int64_t tickAt(double seconds, double ticksPerSecond)
{
    return std::llround(seconds * ticksPerSecond);
}

namespace {

// A recording under way: the frames drawn so far and those passed on, one
// behind, so that reading a frame back overlaps drawing the next.
struct FrameRun {
    Scene& scene;
    FilmedView camera;
    const OverlayLook& look;
    FrameSink& sink;
    const ProgressBar& bar;
    int64_t firstFrame = 0;
    int64_t drawn = 0;  // frames queued for reading back
    RecordResult result;
    // What the back buffer shows: recording never swaps, so it holds the
    // frame drawn last until the next is drawn.
    int64_t shownTick = -1;
    bool shownTitle = false;
};

bool passOn(FrameRun& run)
{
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
    // A frame of the same tick and card as the one before (the title card, a
    // position at rest) is the same picture: it is read again, not drawn.
    if (run.drawn == 0 || tick != run.shownTick || title != run.shownTitle) {
        applyCameraView(run.scene, run.camera.view, run.camera.tilt);
        drawOverlaidFrame(run.scene, run.look, tick, title);
        run.shownTick = tick;
        run.shownTitle = title;
    }
    queueReadBack(run.sink.reader);
    ++run.drawn;
    return run.drawn - run.result.frames < 2 || passOn(run);
}

}  // namespace

RecordResult recordFrames(Scene& scene, float ticksPerSecond, const FramePlan& plan, int64_t expectedFrames,
                          FilmedView camera, const OverlayLook& look, FrameSink& sink)
{
    drawFirstFrame(scene);
    const ProgressBar bar = startProgress(expectedFrames, "frames");
    FrameRun run{scene, camera, look, sink, bar, plan.fromFrame, 0, {}, -1, false};
    const int64_t clockEnd = clockFrames(plan.clock) - plan.clockStart;
    const int64_t endFrame = std::min(plan.toFrame.value_or(INT64_MAX), clockEnd);
    int64_t tick = 0;
    bool going = true;
    for (int64_t frame = plan.fromFrame; going && frame < endFrame; ++frame) {
        const ClockFrame shown = clockFrame(plan.clock, plan.clockStart + frame);
        // The ticks between frames run undrawn; a stop ends a long run of them.
        advanceReplay(scene, ticksPerSecond, shown.tick - tick, stopRequested);
        tick = shown.tick;
        going = emit(run, tick, shown.title);
    }
    if (going && run.drawn > run.result.frames)
        passOn(run);
    endProgress(bar);
    return run.result;
}
