#include "tools/record/video_encoder.h"

#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tools/record/stop_signals.h"

extern char** environ;

namespace {

std::string formatRate(double framesPerSecond)
{
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, framesPerSecond);
    return std::string(text, result.ptr);
}

int waitForChild(int pid)
{
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0)
        if (errno != EINTR)
            return -1;
    return status;
}

// ffmpeg gets its own process group, so a Ctrl-C on the terminal reaches only
// the recorder, which then decides what happens to the half-written file.
std::string spawnEncoder(const std::vector<std::string>& arguments, int readEnd, int& pid)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, readEnd, 0);
    posix_spawn_file_actions_addclose(&actions, readEnd);

    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    for (int signal : {SIGINT, SIGTERM, SIGPIPE})
        sigaddset(&defaults, signal);
    sigset_t noneBlocked;
    sigemptyset(&noneBlocked);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setsigmask(&attributes, &noneBlocked);
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETPGROUP);

    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    const int error = posix_spawn(&pid, argv[0], &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    return error == 0 ? std::string() : "cannot start " + arguments[0] + ": " + std::strerror(error);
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
                                    const std::filesystem::path& output, bool gif)
{
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0)
        return {std::nullopt, std::string("cannot start ffmpeg: ") + std::strerror(errno)};
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    // The container is named, not taken from the temporary file's extension.
    // -xerror: without it ffmpeg reports a failed write of the file (a full
    // disk) and still exits 0, leaving a truncated video.
    std::vector<std::string> arguments = {ffmpeg, "-hide_banner", "-loglevel", "error", "-nostats", "-xerror",
                                          "-f", "rawvideo", "-pix_fmt", "rgb24", "-s", size,
                                          "-r", formatRate(framesPerSecond), "-i", "pipe:0", "-an"};
    // A GIF's palette is computed from all its frames, then applied: one
    // ffmpeg run, two passes over the frames.
    const std::vector<std::string> format =
        gif ? std::vector<std::string>{"-filter_complex",
                                       "scale='min(" + std::to_string(MAX_GIF_WIDTH) +
                                           ",iw)':-2:flags=lanczos,split[a][b];[a]palettegen[p];[b][p]paletteuse",
                                       "-f", "gif"}
            : std::vector<std::string>{"-c:v", "libx264", "-pix_fmt", "yuv420p", "-movflags", "+faststart",
                                       "-f", "mp4"};
    arguments.insert(arguments.end(), format.begin(), format.end());
    arguments.insert(arguments.end(), {"-y", output.string()});
    VideoEncoder encoder;
    const std::string error = spawnEncoder(arguments, ends[0], encoder.pid);
    ::close(ends[0]);
    if (!error.empty()) {
        ::close(ends[1]);
        return {std::nullopt, error};
    }
    encoder.input = ends[1];
    return {encoder, {}};
}

bool writeFrame(const VideoEncoder& encoder, const Image& image)
{
    const unsigned char* data = image.rgb.data();
    std::size_t left = image.rgb.size();
    while (left > 0) {
        const ssize_t written = ::write(encoder.input, data, left);
        if (written < 0 && errno == EINTR && stopSignal() == 0)
            continue;
        if (written <= 0)
            return false;
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

std::string finishVideoEncoder(const VideoEncoder& encoder)
{
    ::close(encoder.input);
    const int status = waitForChild(encoder.pid);
    if (status >= 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0)
        return {};
    if (status >= 0 && WIFSIGNALED(status))
        return "ffmpeg was ended by signal " + std::to_string(WTERMSIG(status));
    return "ffmpeg failed" + (status >= 0 ? " with exit status " + std::to_string(WEXITSTATUS(status)) : "");
}

void abandonVideoEncoder(const VideoEncoder& encoder)
{
    ::kill(encoder.pid, SIGTERM);
    ::close(encoder.input);
    waitForChild(encoder.pid);
}
