#pragma once

#include <cstdint>
#include <string>

#include "tools/presentation/game_timeline.h"
#include "tools/record/output_kind.h"
#include "tools/record/planned_frames.h"
#include "tools/record/record_options.h"

// What a run writes and which ticks become its frames.
struct RecordJob {
    OutputKind kind = OutputKind::Video;
    std::string path;
    FramePlan plan;
    int64_t expectedFrames = 1;
};

struct RecordJobCheck {
    RecordJob job;
    std::string error;  // set when the request cannot be met
    int status = 0;     // the exit status that goes with the error
};

inline constexpr int FAILED = 1;
inline constexpr int BAD_ARGUMENTS = 2;

// Seconds of the final position shown after the replay has finished, and of
// the title card before a captioned game starts.
inline constexpr double TAIL_SECONDS = 2;
inline constexpr double TITLE_SECONDS = 2;

// Update ticks per second of the replay: one tick a frame, so a faster
// speed runs the replay at fewer ticks per replay second.
double replayTickRate(const RecordOptions& options);

// The job the options describe, judged from the arguments alone.
RecordJobCheck planRecordJob(const RecordOptions& options);

// Planned at the replay's own pace (--speed).
// From the game's timeline: where a recording without --end stops, where
// --from-move and --to-move put its ends, whether a title card leads in, and
// how many frames it will have. An error and its exit status when there is
// nothing to record.
RecordJobCheck planFrames(RecordJob job, const RecordOptions& options, const GameTimeline& timeline,
                          bool titleCard);

// Narrows a planned job to the frames --frames asks for.
RecordJobCheck pickFrames(RecordJob job, const RecordOptions& options);

// Narrows a planned job to the one frame --still asks for: the frame the
// video would show at that moment, on its clock, title card included.
RecordJobCheck pickStill(RecordJob job, const RecordOptions& options);
