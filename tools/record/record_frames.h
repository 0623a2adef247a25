#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "scene/scene.h"

// Which update ticks become frames. After titleFrames frames of the state
// at firstTick (a title card over the starting position), frame k is the
// picture after firstTick + k updates; the last frame is the one before
// endTick, or, when no end is given, the one before the tick the replay
// finished at plus the tail that shows the final position. Only frames
// fromFrame up to (not including) toFrame are drawn and written; the replay
// before them runs without drawing, so a part of a recording has the same
// pictures as the whole.
struct FramePlan {
    int64_t firstTick = 0;
    std::optional<int64_t> endTick;
    int64_t tailTicks = 0;
    int64_t titleFrames = 0;
    int64_t fromFrame = 0;
    std::optional<int64_t> toFrame;
};

// The tick at a moment of the replay, to the nearest tick.
int64_t tickAt(double seconds, double ticksPerSecond);

// Draws the scene as it stands after `tick` updates and queues the read of
// the picture; `title` is set for the frames of the title card.
using FrameDrawer = std::function<void(Scene& scene, int64_t tick, bool title)>;

// Passes the oldest drawn frame not yet passed on as frame number k; false
// when it could not be written. Called one frame behind the drawing, so
// the read of a frame overlaps the drawing of the next, and once more for
// the last frame.
using FrameWriter = std::function<bool(int64_t frame)>;

struct RecordResult {
    int64_t frames = 0;
    bool writeFailed = false;
    int stopSignal = 0;  // the signal that stopped the recording, or 0
};

// Updates the scene at a fixed rate from its current state (tick 0) and
// writes the planned frames, with a progress bar towards expectedFrames
// (none when 0).
// Expects the scene just started: it draws one frame to discard first.
RecordResult recordFrames(Scene& scene, float ticksPerSecond, const FramePlan& plan, int64_t expectedFrames,
                          const FrameDrawer& draw, const FrameWriter& write);
