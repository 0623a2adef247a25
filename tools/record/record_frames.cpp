#include "tools/record/record_frames.h"

#include <algorithm>
#include <cmath>

#include "app/frame_capture.h"
#include "replay/replay_run.h"
#include "tools/record/progress_bar.h"
#include "tools/record/stop_signals.h"

int64_t tickAt(double seconds, double ticksPerSecond)
{
    return std::llround(seconds * ticksPerSecond);
}

RecordResult recordFrames(Scene& scene, float ticksPerSecond, const FramePlan& plan, int64_t expectedFrames,
                          const FrameDrawer& draw, const FrameWriter& write)
{
    RecordResult result;
    drawFirstFrame(scene);
    const ProgressBar bar = startProgress(expectedFrames);
    int64_t drawn = 0;
    const auto passOn = [&] {
        if (!write(plan.fromFrame + result.frames)) {
            result.writeFailed = true;
            result.stopSignal = stopSignal();
            return false;
        }
        ++result.frames;
        showProgress(bar, result.frames);
        return true;
    };
    // False once the recording has to stop.
    const auto emit = [&](int64_t tick, bool title) {
        result.stopSignal = stopSignal();
        if (result.stopSignal != 0)
            return false;
        draw(scene, tick, title);
        ++drawn;
        return drawn - result.frames < 2 || passOn();
    };

    int64_t frame = plan.fromFrame;
    const auto wanted = [&] { return !plan.toFrame || frame < *plan.toFrame; };
    const int64_t skippedTicks = std::max<int64_t>(0, plan.fromFrame - plan.titleFrames);
    // The replay before the first frame runs without drawing.
    advanceReplay(scene, ticksPerSecond, plan.firstTick + skippedTicks);
    bool going = true;
    for (; going && frame < plan.titleFrames && wanted(); ++frame)
        going = emit(plan.firstTick, true);
    std::optional<int64_t> endTick = plan.endTick;
    for (int64_t tick = plan.firstTick + skippedTicks; going && wanted(); ++tick, ++frame) {
        if (!endTick && replayFinished(scene))
            endTick = tick + plan.tailTicks;
        if (endTick && tick >= *endTick)
            break;
        going = emit(tick, false);
        advanceReplay(scene, ticksPerSecond, 1);
    }
    if (going && drawn > result.frames)
        passOn();
    endProgress(bar);
    return result;
}
