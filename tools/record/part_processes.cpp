/*
 * Runs a recording as several child processes, each drawing one range of frames, and joins video
 * parts. splitFrames divides the frames among the jobs. partArguments builds each child's command
 * line, inserting --jobs 1, --frames and -o before the game. recordParts starts the children with
 * an environment variable naming this process, waits for all of them, and stops the rest on the
 * first failure or stop signal. isRecordingPart checks that variable from the child's side.
 * concatList and joinVideoParts write an ffmpeg concat list and copy the parts into one .mp4
 * without re-encoding.
 */
#include "tools/record/part_processes.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fstream>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tools/process/child_process.h"
#include "tools/process/stop_signals.h"
#include "tools/record/record_options.h"

std::vector<FrameRange> splitFrames(int64_t first, int64_t end, int jobs)
{
    const int64_t frames = end - first;
    // There are never more parts than frames, so no part is empty, and zero frames give no parts
    // at all.
    const int64_t parts = std::min<int64_t>(jobs, frames);
    std::vector<FrameRange> ranges;
    int64_t start = first;
    for (int64_t k = 0; k < parts; ++k) {
        // For example, 10 frames among 3 jobs give sizes 4, 3 and 3, covering 0-4, 4-7 and 7-10.
        const int64_t size = frames / parts + (k < frames % parts ? 1 : 0);
        ranges.push_back({start, start + size});
        start += size;
    }
    return ranges;
}

std::vector<std::string> partArguments(const std::vector<std::string>& arguments, const FrameRange& range,
                                       const std::string& output)
{
    // Later options win, so these override the ones given for the whole;
    // they go before a "--", after which they would be read as the game.
    std::vector<std::string> part = arguments;
    const std::size_t optionsEnd =
        readCommandLine(recordOptionTable(), std::vector<std::string_view>(arguments.begin(), arguments.end()))
            .optionsEnd;
    part.insert(part.begin() + static_cast<std::ptrdiff_t>(optionsEnd),
                {"--jobs", "1", "--frames", std::to_string(range.first) + "-" + std::to_string(range.end - 1), "-o",
                 output});
    return part;
}

namespace {

constexpr char PART_OF[] = "TOVARUNE_RECORD_PART_OF";

void endAll(const std::vector<int>& running)
{
    for (int pid : running)
        if (pid > 0)
            ::kill(pid, SIGTERM);
}

}  // namespace

bool isRecordingPart()
{
    const char* parent = std::getenv(PART_OF);
    const pid_t parentPid = ::getppid();
    // The variable must name this process's direct parent; a value inherited from further up
    // fails.
    if (parent == nullptr || parent != std::to_string(parentPid))
        return false;
    // A shell can name itself too; only a recorder starts parts.
    struct stat mine = {};
    struct stat theirs = {};
    // The same device and inode behind both /proc exe links means the parent runs the same
    // executable file.
    return ::stat("/proc/self/exe", &mine) == 0 &&
           ::stat(("/proc/" + std::to_string(parentPid) + "/exe").c_str(), &theirs) == 0 &&
           mine.st_dev == theirs.st_dev && mine.st_ino == theirs.st_ino;
}

PartsResult recordParts(const std::string& program, const std::vector<std::string>& arguments,
                        const std::vector<FrameRange>& ranges, const std::vector<std::string>& outputs,
                        const std::vector<std::string>& environment)
{
    PartsResult result;
    std::vector<int> running;
    // No more children are started after the first spawn error.
    for (std::size_t k = 0; k < ranges.size() && result.error.empty(); ++k) {
        std::vector<std::string> command = {program};
        const std::vector<std::string> part = partArguments(arguments, ranges[k], outputs[k]);
        command.insert(command.end(), part.begin(), part.end());
        int pid = -1;
        ChildStart start;
        start.arguments = command;
        start.environment = environment;
        start.environment.push_back(PART_OF + ("=" + std::to_string(::getpid())));
        start.endWithParent = true;
        result.error = spawnChild(start, pid);
        // A -1 keeps running aligned with ranges by index for a child that failed to start.
        running.push_back(result.error.empty() ? pid : -1);
    }
    if (!result.error.empty())
        endAll(running);
    std::size_t left = 0;
    for (int pid : running)
        left += pid > 0 ? 1 : 0;
    bool ending = !result.error.empty();
    while (left > 0) {
        int status = 0;
        const int pid = ::waitpid(-1, &status, 0);
        // EINTR means a signal arrived during the wait; a stop signal ends the remaining parts,
        // and only once.
        if (pid < 0 && errno == EINTR) {
            result.stopSignal = stopSignal();
            if (result.stopSignal != 0 && !ending) {
                endAll(running);
                ending = true;
            }
            continue;
        }
        // Any other wait error, such as having no children left, ends the loop.
        if (pid < 0)
            break;
        for (std::size_t k = 0; k < running.size(); ++k) {
            if (running[k] != pid)
                continue;
            running[k] = -1;
            --left;
            const std::string failure = describeExit(
                "the job recording frames " + std::to_string(ranges[k].first) + "-" +
                    std::to_string(ranges[k].end - 1),
                status);
            // Only the first failure is kept; the exits of the parts ended by SIGTERM are not
            // reported.
            if (!failure.empty() && !ending) {
                result.error = failure;
                endAll(running);
                ending = true;
            }
        }
    }
    if (result.stopSignal == 0)
        result.stopSignal = stopSignal();
    return result;
}

std::string concatList(const std::vector<std::filesystem::path>& parts)
{
    std::string list;
    for (const std::filesystem::path& part : parts) {
        // Quoted; a quote inside is closed, escaped and reopened.
        std::string quoted;
        for (char c : part.string())
            quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
        list += "file '" + quoted + "'\n";
    }
    return list;
}

std::string joinVideoParts(const std::string& ffmpeg, const std::vector<std::filesystem::path>& parts,
                           const std::filesystem::path& list, const std::filesystem::path& output)
{
    {
        std::ofstream file(list, std::ios::binary);
        file << concatList(parts);
        if (!file.flush())
            return "cannot write the list of parts " + list.string();
    }
    const std::vector<std::string> arguments = {
        ffmpeg, "-hide_banner", "-loglevel", "error", "-nostats", "-xerror", "-f", "concat", "-safe", "0",
        "-i", list.string(), "-c", "copy", "-movflags", "+faststart", "-f", "mp4", "-y", output.string()};
    int pid = -1;
    ChildStart start;
    start.arguments = arguments;
    const std::string error = spawnChild(start, pid);
    if (!error.empty())
        return error;
    return describeExit("joining the parts with ffmpeg", waitForChild(pid));
}
