#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "app/frame_capture.h"
#include "scene/scene.h"

// Which update ticks become frames. After titleFrames frames of the state
// at firstTick (a title card over the starting position), frame k is the
// picture after firstTick + k updates; the last frame is the one before
// endTick, or, when no end is given, the one before the tick the replay
// finished at plus the tail that shows the final position.
struct FramePlan {
    int64_t firstTick = 0;
    std::optional<int64_t> endTick;
    int64_t tailTicks = 0;
    int64_t titleFrames = 0;
};

// The tick at a moment of the replay, to the nearest tick.
int64_t tickAt(double seconds, double ticksPerSecond);

// Passes frame number k on; false when it could not be written.
using FrameWriter = std::function<bool(const Image& image, int64_t frame)>;

// Draws the scene as it stands after `tick` updates and reads the picture
// back; `title` is set for the frames of the title card.
using FrameDrawer = std::function<Image(Scene& scene, int64_t tick, bool title)>;

struct RecordResult {
    int64_t frames = 0;
    bool writeFailed = false;
    int stopSignal = 0;  // the signal that stopped the recording, or 0
};

// Updates the scene at a fixed rate from its current state (tick 0) and
// writes the planned frames, with a progress bar towards expectedFrames.
// Expects the scene just started: it draws one frame to discard first.
RecordResult recordFrames(Scene& scene, float ticksPerSecond, const FramePlan& plan, int64_t expectedFrames,
                          const FrameDrawer& draw, const FrameWriter& write);
