#include "tools/record/record_frames.h"

#include <cmath>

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
    // False once the recording has to stop.
    const auto emit = [&](int64_t tick, bool title) {
        result.stopSignal = stopSignal();
        if (result.stopSignal != 0)
            return false;
        if (!write(draw(scene, tick, title), result.frames)) {
            result.writeFailed = true;
            result.stopSignal = stopSignal();
            return false;
        }
        ++result.frames;
        showProgress(bar, result.frames);
        return true;
    };

    // The replay before the first frame runs without drawing.
    advanceReplay(scene, ticksPerSecond, plan.firstTick);
    bool going = true;
    for (int64_t frame = 0; going && frame < plan.titleFrames; ++frame)
        going = emit(plan.firstTick, true);
    std::optional<int64_t> endTick = plan.endTick;
    for (int64_t tick = plan.firstTick; going; ++tick) {
        if (!endTick && replayFinished(scene))
            endTick = tick + plan.tailTicks;
        if (endTick && tick >= *endTick)
            break;
        going = emit(tick, false);
        advanceReplay(scene, ticksPerSecond, 1);
    }
    endProgress(bar);
    return result;
}
