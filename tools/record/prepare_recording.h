#pragma once

#include <optional>
#include <string>

#include "tools/engine/game_analysis.h"
#include "tools/game/game_input.h"
#include "tools/presentation/game_timeline.h"
#include "tools/record/job_plan.h"
#include "tools/record/record_options.h"

// Everything a recording needs that can be judged without a window.
struct Recording {
    GameInput game;
    std::optional<tovarune::engine::GameAnalysis> analysis;  // already in the game's record; kept for the parts
    GameTimeline timeline;
    RecordJob job;
    std::string dataFolder;
    std::string ffmpeg;  // empty when the output needs no encoding
    float tickRate = 0;  // update ticks per replay second
    bool paced = false;  // each move in the same time, rather than at the pieces' pace
    CameraView camera = CameraView::Orbit;
    float tilt = DEFAULT_TILT_DEGREES;  // of the white and black views
    bool captions = false;
    bool marks = false;
    bool comments = false;  // shown with the captions
};

struct RecordingCheck {
    std::optional<Recording> recording;
    std::string error;  // why there is nothing to record
    int status = 0;     // the exit status that goes with the error
};

// Judges the output, reads the game, has an engine analyse it when asked,
// times its replay and plans the frames, all before anything is written.
RecordingCheck prepareRecording(const RecordOptions& options);
