#include "tools/record/video_encoder.h"

#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "tools/process/child_process.h"

namespace {

// The largest pipe an unprivileged process may ask for by default.
constexpr int PIPE_SIZE = 1 << 20;

std::string formatRate(double framesPerSecond)
{
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, framesPerSecond);
    return std::string(text, result.ptr);
}

}  // namespace

std::string findOnPath(const std::string& name)
{
    const char* path = std::getenv("PATH");
    if (path == nullptr)
        return {};
    const std::string folders = path;
    std::size_t begin = 0;
    while (begin < folders.size()) {
        const std::size_t end = std::min(folders.find(':', begin), folders.size());
        const std::string folder = folders.substr(begin, end - begin);
        const std::string candidate = (folder.empty() ? "." : folder) + "/" + name;
        if (::access(candidate.c_str(), X_OK) == 0)
            return candidate;
        begin = end + 1;
    }
    return {};
}

VideoEncoderStart startVideoEncoder(const std::string& ffmpeg, int width, int height, double framesPerSecond,
                                    const std::filesystem::path& output, bool gif, bool bottomUp)
{
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    // The container is named, not taken from the temporary file's extension.
    // -xerror: without it ffmpeg reports a failed write of the file (a full
    // disk) and still exits 0, leaving a truncated video.
    const std::vector<std::string> reading = {ffmpeg, "-hide_banner", "-loglevel", "error", "-nostats", "-xerror",
                                              "-f", "rawvideo", "-pix_fmt", "rgb24", "-s", size,
                                              "-r", formatRate(framesPerSecond), "-i", "pipe:0", "-an"};
    // Frames read bottom row first are turned upright by ffmpeg, which saves
    // the recorder a copy of every frame.
    const std::string upright = bottomUp ? "vflip," : "";
    // A GIF's palette comes from all its frames: they wait in a spool.
    if (gif) {
        VideoEncoder encoder;
        encoder.gif.emplace();
        const std::string error = startGifSpool(
            *encoder.gif, reading, upright + "scale='min(" + std::to_string(MAX_GIF_WIDTH) + ",iw)':-2:flags=lanczos",
            output);
        if (!error.empty())
            return {std::nullopt, error};
        encoder.input = encoder.gif->file;
        return {encoder, {}};
    }
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0)
        return {std::nullopt, std::string("cannot start ffmpeg: ") + std::strerror(errno)};
    // A frame is megabytes: through the default 64 kB pipe it would take
    // dozens of wake-ups of both processes. Where the system refuses a
    // larger pipe the default still works.
    ::fcntl(ends[1], F_SETPIPE_SZ, PIPE_SIZE);
    // The board is flat colour and sharp edges: x264's animation tuning at
    // its superfast preset leaves the drawing most of the cores, and CRF 22
    // keeps the squares' edges as clean as the veryfast preset at CRF 20, for
    // files about half as large again.
    std::vector<std::string> arguments = reading;
    if (bottomUp)
        arguments.insert(arguments.end(), {"-vf", "vflip"});
    arguments.insert(arguments.end(), {"-c:v", "libx264", "-preset", "superfast", "-tune", "animation", "-crf", "22",
                                       "-pix_fmt", "yuv420p", "-movflags", "+faststart", "-f", "mp4", "-y",
                                       output.string()});
    VideoEncoder encoder;
    ChildStart start;
    start.arguments = arguments;
    start.input = ends[0];
    const std::string error = spawnChild(start, encoder.pid);
    ::close(ends[0]);
    if (!error.empty()) {
        ::close(ends[1]);
        return {std::nullopt, error};
    }
    encoder.input = ends[1];
    return {encoder, {}};
}

std::string finishVideoEncoder(const VideoEncoder& encoder)
{
    if (encoder.gif)
        return finishGifSpool(*encoder.gif);
    ::close(encoder.input);
    return describeExit("ffmpeg", waitForChild(encoder.pid));
}

void abandonVideoEncoder(const VideoEncoder& encoder)
{
    if (encoder.gif)
        return abandonGifSpool(*encoder.gif);
    ::kill(encoder.pid, SIGTERM);
    ::close(encoder.input);
    waitForChild(encoder.pid);
}
