#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "tools/record/gif_spool.h"

// An ffmpeg process turning raw RGB frames on its standard input into an
// H.264 MP4 file, or a GIF's spool taking the frames for ffmpeg to read at
// the end.
struct VideoEncoder {
    int pid = -1;    // ffmpeg; -1 for a GIF, whose ffmpeg runs when it is finished
    int input = -1;  // where the frames go: the write end of ffmpeg's pipe, or the spool
    std::optional<GifSpool> gif;
};

struct VideoEncoderStart {
    std::optional<VideoEncoder> encoder;
    std::string error;
};

// The full path of an executable found on PATH; empty when there is none.
std::string findOnPath(const std::string& name);

// The widest GIF written: GIFs are shared on pages and in chats, where a
// full-size animation would be many megabytes.
inline constexpr int MAX_GIF_WIDTH = 800;

// An MP4 (H.264, its index at the front so that browsers play it at once) or,
// with `gif`, an animated GIF with a palette made for all its frames. With
// `bottomUp` the frames come bottom row first, as GL reads them.
VideoEncoderStart startVideoEncoder(const std::string& ffmpeg, int width, int height, double framesPerSecond,
                                    const std::filesystem::path& output, bool gif = false,
                                    bool bottomUp = false);

// Ends the input and waits for the file to be finished; an error message,
// empty when ffmpeg succeeded.
std::string finishVideoEncoder(const VideoEncoder& encoder);

// Stops the encoder without waiting for it to finish the file.
void abandonVideoEncoder(const VideoEncoder& encoder);
