#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tools/record/async_read_back.h"
#include "tools/record/job_outcome.h"
#include "tools/record/output_kind.h"
#include "tools/record/pipe_writer.h"
#include "tools/record/video_encoder.h"

// Where the drawn frames go: read back from the window, then written as PNG
// files or piped to ffmpeg.
struct FrameSink {
    OutputKind kind = OutputKind::Video;
    std::filesystem::path output;  // the file or folder written
    int width = 0;
    int height = 0;
    int drawnScale = 1;                // frames drawn this many times larger each way, shrunk when read
    std::vector<unsigned char> shrunk;  // the last frame shrunk to width x height
    AsyncReadBack reader;
    std::optional<VideoEncoder> encoder;
    PipeWriter pipe;
    std::string writeError;  // why the last PNG could not be written
};

// Starts the read-back and, for a video or GIF, ffmpeg; an error message,
// empty when the frames can go. Needs the recording window's context, drawn
// at `drawnScale` times width x height.
std::string startFrameSink(FrameSink& sink, OutputKind kind, const std::filesystem::path& output, int width,
                           int height, int drawnScale, double framesPerSecond, const std::string& ffmpeg);

// Writes the oldest frame read back as frame number `frame`; false when it
// could not be written.
bool writeFrame(FrameSink& sink, int64_t frame);

// Ends the read-back and ffmpeg after `frames` frames were passed on: how
// the output ended. `path` names the output in messages.
RecordOutcome finishFrameSink(FrameSink& sink, int stopSignal, bool writeFailed, int64_t frames,
                              const std::string& path);
