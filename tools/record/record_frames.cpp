#include "tools/record/record_frames.h"

#include <cmath>

#include "tools/record/progress_bar.h"
#include "replay/replay_run.h"
#include "replay/scene_update.h"
#include "tools/record/stop_signals.h"

int64_t tickAt(double seconds, double ticksPerSecond)
{
    return std::llround(seconds * ticksPerSecond);
}

RecordResult recordFrames(Scene& scene, float ticksPerSecond, const FramePlan& plan, int64_t expectedFrames,
                          const FrameWriter& write)
{
    RecordResult result;
    drawFirstFrame(scene);
    const ProgressBar bar = startProgress(expectedFrames);
    std::optional<int64_t> endTick = plan.endTick;
    for (int64_t tick = 0;; ++tick) {
        result.stopSignal = stopSignal();
        if (result.stopSignal != 0)
            break;
        if (!endTick && replayFinished(scene))
            endTick = tick + plan.tailTicks;
        if (endTick && tick >= *endTick)
            break;
        if (tick >= plan.firstTick) {
            if (!write(renderToImage(scene), result.frames)) {
                result.writeFailed = true;
                result.stopSignal = stopSignal();
                break;
            }
            ++result.frames;
            showProgress(bar, result.frames);
        }
        updateScene(scene, ticksPerSecond);
    }
    endProgress(bar);
    return result;
}
