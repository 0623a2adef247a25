/*
 * Turns the options into a RecordJob in stages. planRecordJob checks the arguments alone: for
 * --still only the .png name; otherwise the output kind, the --jobs and even-size limits, and the
 * start and end ticks at the replay rate. planFrames then brings in the game's timeline. It shifts
 * the ticks past a set-up, applies --from-move and --to-move, settles the end, adds any title card
 * and builds the clock. It then hands the job to pickStill or pickFrames to narrow it. Each
 * refusal comes back with FAILED or BAD_ARGUMENTS as its exit status.
 */
#include "tools/record/job_plan.h"

#include <algorithm>
#include <optional>

#include "tools/process/file_suffix.h"
#include "tools/record/shown_span.h"

RecordJobCheck planRecordJob(const RecordOptions& options)
{
    RecordJobCheck check;
    RecordJob& job = check.job;
    const double rate = replayTickRate(options);
    // The tail counts seconds of video, so it uses the output frame rate rather than the replay
    // rate; planFrames adds it only when no end was set.
    job.plan.tailTicks = tickAt(TAIL_SECONDS, options.ticksPerSecond);
    if (options.stillSeconds) {
        job.kind = OutputKind::PngFile;
        job.path = options.stillPath;
        if (!hasSuffix(job.path, ".png"))
            return {job, "cannot write " + job.path + ": --still writes a PNG file, its name ending in .png",
                    BAD_ARGUMENTS};
        // A --still request skips the output-kind, --jobs and size checks below.
        return check;
    }

    job.path = options.output;
    if (job.path == "-")
        return {job,
                "cannot write -: a recording goes to a file or folder, its kind chosen by the name's ending, and an "
                ".mp4 puts its index in front only in a file; give a name and read the file from there",
                BAD_ARGUMENTS};
    const OutputChoice choice = chooseOutputKind(job.path);
    if (!choice.error.empty())
        return {job, choice.error, BAD_ARGUMENTS};
    job.kind = choice.kind;
    if (job.kind == OutputKind::Gif && options.jobs > 1)
        return {job, "--jobs splits .mp4 and PNG-frame recordings; a GIF's palette is made from all its frames",
                BAD_ARGUMENTS};
    // H.264 in 4:2:0 halves the colour resolution both ways.
    if (job.kind == OutputKind::Video && (options.width % 2 != 0 || options.height % 2 != 0))
        return {job,
                "--size " + std::to_string(options.width) + "x" + std::to_string(options.height) +
                    ": an .mp4 video needs an even width and height",
                BAD_ARGUMENTS};
    // At 60 ticks per second with --speed 2 the rate is 30, so --start 10 becomes tick 300.
    job.plan.firstTick = tickAt(options.startSeconds, rate);
    if (options.endSeconds)
        job.plan.endTick = tickAt(*options.endSeconds, rate);
    return check;
}

double replayTickRate(const RecordOptions& options)
{
    // Without --speed the replay rate equals the frame rate.
    return options.ticksPerSecond / options.pace.speed.value_or(1);
}

RecordJobCheck planFrames(RecordJob job, const RecordOptions& options, const GameTimeline& timeline, bool titleCard)
{
    const double ticksPerSecond = replayTickRate(options);
    // A game from a set-up position starts once the set-up stands: the
    // set-up runs undrawn and the moments asked for count from there.
    if (const int64_t setup = timeline.setupEndTick; setup > 0) {
        // With setupEndTick 120, a start at tick 300 becomes tick 420, and an --end moves by the
        // same 120.
        job.plan.firstTick += setup;
        if (job.plan.endTick)
            *job.plan.endTick += setup;
    }
    const MovesAsked asked = movesAsked(options.fromMove, options.toMove, timeline);
    if (!asked.error.empty())
        return {job, asked.error, BAD_ARGUMENTS};
    // --from-move replaces the tick that --start gave.
    if (options.fromMove)
        job.plan.firstTick = timeline.moves[asked.first].startTick;
    // --to-move sets the end only when it stops before the last move; ending at the last move
    // keeps the default end and its tail.
    if (asked.last && *asked.last + 1 != timeline.moves.size())
        job.plan.endTick = timeline.moves[*asked.last].endTick;
    const bool still = job.kind == OutputKind::PngFile;
    // An unfinished game has no natural end unless one was asked for; a still needs only its one
    // moment.
    if (!job.plan.endTick && !timeline.finished && !still)
        return {job, notFinishedError(), FAILED};
    // With lengthTicks 5000 and a tail of 120 ticks, the end is tick 5120.
    const int64_t endTick = job.plan.endTick ? *job.plan.endTick : timeline.lengthTicks + job.plan.tailTicks;
    if (job.plan.firstTick >= endTick)
        return {job, startTooLate(static_cast<double>(endTick) / ticksPerSecond), FAILED};
    job.plan.endTick = endTick;
    // A clip from a later move opens with a title card too, so that a shared
    // combination carries the players' names.
    job.plan.titleFrames =
        titleCard && (job.plan.firstTick == 0 || options.fromMove) ? tickAt(TITLE_SECONDS, options.ticksPerSecond) : 0;
    addStill(job.plan.clock, job.plan.titleFrames, job.plan.firstTick, true);
    addRun(job.plan.clock, job.plan.firstTick, endTick);
    // The count includes the title frames as well as the run.
    job.expectedFrames = clockFrames(job.plan.clock);
    return still ? pickStill(job, options) : pickFrames(job, options);
}

RecordJobCheck pickStill(RecordJob job, const RecordOptions& options)
{
    // The moment is looked up on the full clock, title card included, and the plan is then
    // replaced by one frame showing that tick.
    const ClockFrame frame = clockFrame(job.plan.clock, tickAt(options.stillSeconds.value_or(0), options.ticksPerSecond));
    job.plan = {};
    addStill(job.plan.clock, 1, frame.tick, frame.title);
    job.expectedFrames = 1;
    return {job, {}, 0};
}

RecordJobCheck pickFrames(RecordJob job, const RecordOptions& options)
{
    if (!options.frames)
        return {job, {}, 0};
    // With 500 frames, --frames 600-700 is refused and the message gives the range as 0 to 499.
    if (options.frames->first >= job.expectedFrames)
        return {job,
                "--frames " + std::to_string(options.frames->first) + "-" + std::to_string(options.frames->second) +
                    ": the recording has " + std::to_string(job.expectedFrames) + " frames, 0 to " +
                    std::to_string(job.expectedFrames - 1),
                FAILED};
    // A last frame past the end is the end: parts can be cut from an estimate.
    job.plan.fromFrame = options.frames->first;
    // Compared before adding one: the last frame may be the largest number there is.
    job.plan.toFrame = std::min(options.frames->second, job.expectedFrames - 1) + 1;
    // With 500 frames and --frames 100-900, toFrame is 500 and 400 frames remain.
    job.expectedFrames = *job.plan.toFrame - job.plan.fromFrame;
    return {job, {}, 0};
}
