#pragma once

#include <cstdint>
#include <string>

#include "tools/record/output_kind.h"
#include "tools/record/record_frames.h"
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

// Seconds of the final position shown after the replay has finished.
inline constexpr double TAIL_SECONDS = 2;

// The job the options describe, judged from the arguments alone.
RecordJobCheck planRecordJob(const RecordOptions& options);

// Replays gameplan.txt in the working directory without GL to learn where a
// recording without --end stops and how many frames it will have. An error
// message when there is nothing to record, empty otherwise.
std::string estimateFrames(RecordJob& job, double ticksPerSecond);
