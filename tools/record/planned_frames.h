#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "scene/camera_view.h"
#include "scene/scene.h"
#include "tools/presentation/presentation_clock.h"

struct OverlayLook;
struct FrameSink;

// Which update ticks become frames. The clock says which tick each frame
// of the whole recording shows (and which carry the title card); frame 0 of
// this recording is the clock's frame clockStart (later with --start). Only
// frames fromFrame up to (not including) toFrame are drawn and written; the
// replay before them runs without drawing, so a part of a recording has the
// same pictures as the whole.
//
// Paced by the replay itself, frame k after a title card is the picture
// after firstTick + k updates, up to the one before endTick, where the
// replay finished plus a tail that shows the final position; those ticks
// are planned first and the clock made from them.
struct FramePlan {
    PresentationClock clock;
    int64_t clockStart = 0;
    int64_t firstTick = 0;
    std::optional<int64_t> endTick;  // unset only until planned
    int64_t tailTicks = 0;
    int64_t titleFrames = 0;
    int64_t fromFrame = 0;
    std::optional<int64_t> toFrame;
};

// The tick at a moment of the replay, to the nearest tick.
int64_t tickAt(double seconds, double ticksPerSecond);

struct RecordResult {
    int64_t frames = 0;
    bool writeFailed = false;
    int stopSignal = 0;  // the signal that stopped the recording, or 0
};

// Where a recording films from: a fixed view at its tilt, or the orbit.
struct FilmedView {
    CameraView view = CameraView::Orbit;
    float tilt = DEFAULT_TILT_DEGREES;
};

// Updates the scene at a fixed rate from its current state (tick 0), draws
// the planned frames from `camera` as `look` shows them, running the ticks
// between them undrawn, and writes them to `sink`, each read back while the
// next is drawn, with a progress bar towards expectedFrames (none when 0).
// Expects the scene just started: it draws one frame to discard first.
RecordResult recordFrames(Scene& scene, float ticksPerSecond, const FramePlan& plan, int64_t expectedFrames,
                          FilmedView camera, const OverlayLook& look, FrameSink& sink);
