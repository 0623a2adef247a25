/*
 * Plans the output from the options before anything is drawn. planRecordJob chooses the output's
 * kind and path, checks the file name and the video size, and turns seconds into ticks; its errors
 * come with BAD_ARGUMENTS. estimateFrames then replays the script headless to find where the
 * recording ends and how many frames it has, and gives back only a message.
 */
#include "tools/record/record_job.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <optional>

#include "replay/headless_replay.h"
#include "replay/script_text.h"

namespace {

bool endsWithPng(const std::string& path)
{
    // Takes the last four characters, or the whole path when it is shorter: "a.PNG" gives ".PNG",
    // which lowercases to ".png".
    std::string end = path.substr(path.size() - std::min<std::size_t>(path.size(), 4));
    // tolower takes the character as unsigned char, since a negative char value would be out of
    // its range.
    std::transform(end.begin(), end.end(), end.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return end == ".png";
}

std::string formatSeconds(double seconds)
{
    char text[32];
    // %g gives the shortest form: 12.5 prints as "12.5" and 30.0 prints as "30".
    std::snprintf(text, sizeof text, "%g", seconds);
    return text;
}

}  // namespace

RecordJobCheck planRecordJob(const RecordOptions& options)
{
    RecordJobCheck check;
    RecordJob& job = check.job;
    const double rate = options.ticksPerSecond;
    if (options.stillSeconds) {
        job.kind = OutputKind::PngFile;
        job.path = options.stillPath;
        if (!endsWithPng(job.path))
            return {job, "cannot write " + job.path + ": --still writes a PNG file, its name ending in .png",
                    BAD_ARGUMENTS};
        // A still is a single frame: 2 s at 60 ticks per second gives ticks 120 up to 121.
        job.plan.firstTick = tickAt(*options.stillSeconds, rate);
        job.plan.endTick = job.plan.firstTick + 1;
        return check;
    }

    job.path = options.output;
    const OutputChoice choice = chooseOutputKind(job.path);
    if (!choice.error.empty())
        return {job, choice.error, BAD_ARGUMENTS};
    job.kind = choice.kind;
    // H.264 in 4:2:0 halves the colour resolution both ways.
    if (job.kind == OutputKind::Video && (options.width % 2 != 0 || options.height % 2 != 0))
        return {job,
                "--size " + std::to_string(options.width) + "x" + std::to_string(options.height) +
                    ": an .mp4 video needs an even width and height",
                BAD_ARGUMENTS};
    job.plan.firstTick = tickAt(options.startSeconds, rate);
    if (options.endSeconds)
        job.plan.endTick = tickAt(*options.endSeconds, rate);
    // The tail is used only when no end is given; see estimateFrames.
    job.plan.tailTicks = tickAt(TAIL_SECONDS, rate);
    return check;
}

std::string estimateFrames(RecordJob& job, double ticksPerSecond)
{
    // A single PNG file has no frame count to estimate.
    if (job.kind == OutputKind::PngFile)
        return {};
    // The headless replay stops at --end, or at MAX_SECONDS when no end is given.
    const int64_t limit = job.plan.endTick ? *job.plan.endTick : tickAt(MAX_SECONDS, ticksPerSecond);
    // Read from the current folder; a file with no text replays as an empty script.
    const ScriptFile script = readScriptFile("gameplan.txt");
    const std::optional<int64_t> length =
        replayLengthInTicks(script.text.value_or(""), static_cast<float>(ticksPerSecond), limit);
    if (!job.plan.endTick && !length)
        return "the replay does not finish within " + std::to_string(static_cast<int>(MAX_SECONDS / 3600)) +
               " hours; give --end";
    // With no end given, a replay of 600 ticks and a tail of 120 ends at tick 720.
    const int64_t endTick = job.plan.endTick ? *job.plan.endTick : *length + job.plan.tailTicks;
    if (job.plan.firstTick >= endTick)
        return "--start is at or after the end of the recording, " +
               formatSeconds(static_cast<double>(endTick) / ticksPerSecond) + " seconds";
    // With a start at tick 60 and an end at tick 720, this gives 660 frames.
    job.expectedFrames = endTick - job.plan.firstTick;
    return {};
}
