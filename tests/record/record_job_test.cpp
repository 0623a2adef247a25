/*
 * Checks how recorder options become a recording plan. planRecordJob turns seconds into ticks and
 * picks the output kind. planFor then follows it the way the recorder does: it builds the game's
 * timeline and hands both to planFrames, which sets the frame count, the title card and the first
 * and last frames. Tests that only need the tick conversion or an option refusal call
 * planRecordJob alone; those that need the replay's length go through planFor. The tail after a
 * replay ends is two seconds of ticks in every case shown, such as 20 at 10 ticks a second and 60
 * at 30.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "replay/headless_replay.h"
#include "tools/record/job_plan.h"

namespace {

// Sets only the rate and the time window; every other option keeps the default RecordOptions gives
// it, so each test changes just the fields it is about.
RecordOptions optionsFor(double rate, double start, std::optional<double> end)
{
    RecordOptions options;
    options.ticksPerSecond = rate;
    options.startSeconds = start;
    options.endSeconds = end;
    return options;
}

}  // namespace

TEST(RecordJobTest, TimesBecomeTheNearestTicks)
{
    struct Case {
        double rate, start;
        std::optional<double> end;
        int64_t firstTick;
        std::optional<int64_t> endTick;
        int64_t tailTicks;
    };
    // Each row is rate, start, end and the ticks they should give, with a time landing on the
    // nearest tick. At 29.97 ticks a second, 1 s is 29.97 ticks and becomes 30, and 2 s is 59.94
    // and becomes 60. At 0.5, 3 s and 9 s are 1.5 and 4.5 ticks and become 2 and 5. The tail is
    // two seconds rounded the same way: 1 tick at 0.5, 60 at 29.97. The last row is the largest
    // start at 1000 ticks a second.
    const Case cases[] = {
        {10, 4, 4.5, 40, 45, 20},
        {30, 0, std::nullopt, 0, std::nullopt, 60},
        {29.97, 1, 2, 30, 60, 60},
        {0.5, 3, 9, 2, 5, 1},
        {1000, 86399, 86400, 86399000, 86400000, 2000},
    };
    for (const Case& c : cases) {
        const RecordJobCheck check = planRecordJob(optionsFor(c.rate, c.start, c.end));
        ASSERT_EQ(check.error, "");
        // With no --still and the default output the job is a video.
        EXPECT_EQ(check.job.kind, OutputKind::Video);
        EXPECT_EQ(check.job.plan.firstTick, c.firstTick) << c.rate << " " << c.start;
        EXPECT_EQ(check.job.plan.endTick, c.endTick) << c.rate << " " << c.start;
        EXPECT_EQ(check.job.plan.tailTicks, c.tailTicks) << c.rate;
    }
}

// The whole plan for a script, as the recorder makes it.
RecordJobCheck planFor(const RecordOptions& options, const std::string& script,
                       const GameRecord* record = nullptr, bool titleCard = false)
{
    // The timeline is cut at the plan's end tick or, with no --end, at MAX_REPLAY_SECONDS worth of
    // ticks. That bound is how a replay that never finishes turns into the error checked in
    // AReplayThatNeverFinishesNeedsAnEnd.
    const RecordJobCheck check = planRecordJob(options);
    // The timeline runs at replayTickRate rather than at ticksPerSecond; with a --speed the two
    // differ, and SpeedShortensTheVideoByItsFactor measures the replay at 30 / speed for 30 ticks
    // a second.
    const float rate = static_cast<float>(replayTickRate(options));
    const GameTimeline timeline =
        buildTimeline(script, rate, record, check.job.plan.endTick.value_or(tickAt(MAX_REPLAY_SECONDS, rate)));
    return planFrames(check.job, options, timeline, titleCard);
}

// A still is the frame the video would show at that moment: on its clock,
// title card included; past the end, the last frame.
TEST(RecordJobTest, AStillIsTheVideosFrameAtItsMoment)
{
    const std::string script = "e2 e4\nd7 d5\n";
    // Frames past the end are checked against this length plus the 20-tick tail at 10 ticks a
    // second.
    const int64_t length = *replayLengthInTicks(script, 10, 100000);
    struct Case {
        double seconds;
        bool titleCard;
        ClockFrame frame;
    };
    // At 10 ticks a second, 2.54 s is 25.4 ticks, so the still is tick 25. With the 20-frame title
    // card in front, that moment is video frame 25, which is replay tick 5. At 1 s the moment
    // falls inside the card, the only row whose flag is set. At 1000 s, long past the end, the
    // still is the last frame: tick length + 19, the end of the 20-tick tail.
    const Case cases[] = {
        {2.54, false, {25, false}},
        {2.54, true, {5, false}},
        {1, true, {0, true}},
        {1000, true, {length + 19, false}},
    };
    for (const Case& c : cases) {
        RecordOptions options = optionsFor(10, 0, std::nullopt);
        options.stillSeconds = c.seconds;
        // The upper-case extension is kept in the path and still makes a PNG job.
        options.stillPath = "mid.PNG";
        const RecordJobCheck planned = planRecordJob(options);
        ASSERT_EQ(planned.error, "");
        EXPECT_EQ(planned.job.kind, OutputKind::PngFile);
        EXPECT_EQ(planned.job.path, "mid.PNG");
        const RecordJobCheck check = planFor(options, script, nullptr, c.titleCard);
        ASSERT_EQ(check.error, "") << c.seconds;
        // A still is a one-frame job whatever its moment, so its clock must hold exactly one
        // frame.
        EXPECT_EQ(check.job.expectedFrames, 1);
        ASSERT_EQ(clockFrames(check.job.plan.clock), 1) << c.seconds;
        EXPECT_EQ(clockFrame(check.job.plan.clock, 0), c.frame) << c.seconds << (c.titleCard ? " with title" : "");
    }
}

TEST(RecordJobTest, WithoutAnEndTheRecordingRunsToTheReplaysEndAndTheTail)
{
    const std::string script = "e2 e4\nd7 d5\n";
    const int64_t length = *replayLengthInTicks(script, 10, 100000);
    // Each start skips start × 10 ticks of the replay, so 5.5 s drops 55 of the length + 20 frames
    // that a start of 0 records.
    for (double start : {0.0, 1.0, 5.5}) {
        const RecordJobCheck check = planFor(optionsFor(10, start, std::nullopt), script);
        EXPECT_EQ(check.error, "");
        EXPECT_EQ(check.job.expectedFrames, length + 20 - static_cast<int64_t>(start * 10)) << start;
    }
    // An --end long after the replay finishes is not cut back: from 1 s to 3000 s at 10 ticks a
    // second is (3000 − 1) × 10 = 29990 frames.
    const RecordJobCheck ended = planFor(optionsFor(10, 1, 3000), script);
    EXPECT_EQ(ended.error, "");
    EXPECT_EQ(ended.job.expectedFrames, 29990);
}

TEST(RecordJobTest, SaysWhenThereIsNothingToRecord)
{
    // 52 ticks of replay and a 20 tick tail at 10 ticks per second.
    const RecordJobCheck late = planFor(optionsFor(10, 7.2, std::nullopt), "e2 e4\n");
    // A start of 7.2 s is tick 72, exactly 52 + 20, so nothing is left to record; 7.1 s is tick
    // 71, which leaves the single last frame.
    EXPECT_EQ(late.error, "--start is at or after the end of the recording, 7.2 seconds");
    const RecordJobCheck justInTime = planFor(optionsFor(10, 7.1, std::nullopt), "e2 e4\n");
    EXPECT_EQ(justInTime.error, "");
    EXPECT_EQ(justInTime.job.expectedFrames, 1);
}

TEST(RecordJobTest, AReplayThatNeverFinishesNeedsAnEnd)
{
    // The pawn would walk for days towards a far-off rank.
    const RecordJobCheck open = planFor(optionsFor(1, 0, std::nullopt), "e2 e999999\n");
    // With no --end the timeline stops at MAX_REPLAY_SECONDS, and a replay still moving there is
    // an error with status FAILED, where option mistakes give BAD_ARGUMENTS. With --end 60 at one
    // tick a second, the same replay makes 60 frames.
    EXPECT_EQ(open.error, "the replay does not finish within 24 hours; give --end");
    EXPECT_EQ(open.status, FAILED);
    const RecordJobCheck bounded = planFor(optionsFor(1, 0, 60), "e2 e999999\n");
    EXPECT_EQ(bounded.error, "");
    EXPECT_EQ(bounded.job.expectedFrames, 60);
}

// A faster pace plays the same replay at fewer ticks per replay second, one
// frame a tick: the video is shorter by the speed, to within a frame.
TEST(RecordJobTest, SpeedShortensTheVideoByItsFactor)
{
    const std::string script = "e2 e4\nd7 d5\ne4 d5\nd8 d5\n";
    // The frame count at 30 ticks a second with no --speed; 60 of its frames are the tail.
    const int64_t atPace = planFor(optionsFor(30, 0, std::nullopt), script).job.expectedFrames;
    for (double speed : {0.25, 2.0, 4.0, 16.0}) {
        RecordOptions options = optionsFor(30, 0, std::nullopt);
        options.pace.speed = speed;
        const RecordJobCheck check = planFor(options, script);
        ASSERT_EQ(check.error, "");
        const int64_t tail = 60;
        // At speed s the replay is measured at 30 / s ticks per replay second: 4× gives 7.5 and
        // 0.25× gives 120.
        const int64_t length = *replayLengthInTicks(script, static_cast<float>(30 / speed), 10000000);
        EXPECT_EQ(check.job.expectedFrames, length + tail) << speed;
        // Motion scales with the speed; the ticks that read an entry (up to
        // three each, at any rate) do not.
        const double readingTicks = 4 * 3 * std::max(1.0, speed);
        // At speed 4 the tolerance is 4 entries × 3 ticks × 4 = 48, so length × 4 may differ from
        // the default pace's replay ticks by at most 48.
        EXPECT_NEAR(static_cast<double>(length) * speed, static_cast<double>(atPace - tail), readingTicks) << speed;
    }
}

TEST(RecordJobTest, MovesChooseTheFirstAndLastFrames)
{
    // Eight plies of a game: moves 1 to 4.
    const std::string script = "e2 e4\ne7 e5\ng1 f3\nb8 c6\nf1 c4\ng8 f6\nd2 d3\nf8 c5\n";
    const float rate = 30;
    // Built at 30 ticks a second, with a bound of 1000000 ticks that these eight plies finish well
    // within; moves holds one entry per ply.
    const GameTimeline timeline = buildTimeline(script, rate, nullptr, 1000000);
    ASSERT_EQ(timeline.moves.size(), 8u);

    RecordOptions options = optionsFor(rate, 0, std::nullopt);
    // Move numbers count full moves, so move 2 begins at ply index 2. The range up to move 3 ends
    // where ply index 6, the first ply of move 4, begins.
    options.fromMove = 2;
    options.toMove = 3;
    const RecordJobCheck middle = planFor(options, script);
    ASSERT_EQ(middle.error, "");
    EXPECT_EQ(middle.job.plan.firstTick, timeline.moves[2].startTick);
    EXPECT_EQ(middle.job.plan.endTick, std::optional<int64_t>(timeline.moves[6].startTick));
    EXPECT_EQ(middle.job.expectedFrames, timeline.moves[6].startTick - timeline.moves[2].startTick);

    options.toMove = 4;  // the last move: on to the end and the tail
    EXPECT_EQ(planFor(options, script).job.plan.endTick, std::optional<int64_t>(timeline.lengthTicks + 60));

    struct Refusal {
        std::optional<int> from, to;
        const char* error;
    };
    // A move past the game's four is refused with BAD_ARGUMENTS, unlike a frame range past the
    // recording, which gives FAILED.
    const Refusal refusals[] = {
        {9, std::nullopt, "--from-move 9: the game has 4 moves"},
        {std::nullopt, 5, "--to-move 5: the game has 4 moves"},
    };
    for (const Refusal& r : refusals) {
        RecordOptions bad = optionsFor(rate, 0, std::nullopt);
        bad.fromMove = r.from;
        bad.toMove = r.to;
        const RecordJobCheck check = planFor(bad, script);
        EXPECT_EQ(check.error, r.error);
        EXPECT_EQ(check.status, BAD_ARGUMENTS);
    }
}

TEST(RecordJobTest, ATitleCardLeadsInOnlyFromTheStart)
{
    const std::string script = "e2 e4\n";
    const int64_t plain = planFor(optionsFor(30, 0, std::nullopt), script).job.expectedFrames;
    const RecordJobCheck titled = planFor(optionsFor(30, 0, std::nullopt), script, nullptr, true);
    // The card lasts two seconds, 60 frames at 30 a second, on top of the plain count.
    EXPECT_EQ(titled.job.plan.titleFrames, 60);
    EXPECT_EQ(titled.job.expectedFrames, plain + 60);
    // A start of 1 s leaves the card out entirely.
    EXPECT_EQ(planFor(optionsFor(30, 1, std::nullopt), script, nullptr, true).job.plan.titleFrames, 0);
}

TEST(RecordJobTest, FramesPickAPartOfTheRecordingTitleIncluded)
{
    // 52 ticks of replay, a 20 tick tail and a 20 frame title card: frames 0 to 91.
    const std::string script = "e2 e4\n";
    struct Case {
        int64_t first, last;
        int64_t fromFrame, toFrame;
    };
    constexpr int64_t LAST = INT64_MAX;
    // Each row gives the inclusive range asked for and the half-open range planned. Frames run 0
    // to 91, so any last frame past 91 is cut to toFrame 92. That includes INT64_MAX, one past
    // which does not fit in int64_t, and INT64_MAX − 1. The row {10, 39} becomes 10 to 40, 30
    // frames.
    const Case cases[] = {{0, 91, 0, 92},   {10, 39, 10, 40},   {85, 1000, 85, 92},
                          {91, 91, 91, 92}, {0, LAST, 0, 92},   {91, LAST, 91, 92},
                          {0, LAST - 1, 0, 92}};
    for (const Case& c : cases) {
        RecordOptions options = optionsFor(10, 0, std::nullopt);
        options.frames = std::make_pair(c.first, c.last);
        const RecordJobCheck check = planFor(options, script, nullptr, true);
        ASSERT_EQ(check.error, "") << c.first;
        // The title card counts among the frames, 20 of them at 10 ticks a second.
        EXPECT_EQ(check.job.plan.titleFrames, 20);
        EXPECT_EQ(check.job.plan.fromFrame, c.fromFrame);
        EXPECT_EQ(check.job.plan.toFrame, std::optional<int64_t>(c.toFrame));
        EXPECT_EQ(check.job.expectedFrames, c.toFrame - c.fromFrame);
    }
    RecordOptions past = optionsFor(10, 0, std::nullopt);
    // A range starting at 92, one past the last frame, is refused with FAILED, and the message
    // echoes the numbers as given, the full INT64_MAX included.
    past.frames = std::make_pair(int64_t{92}, int64_t{95});
    const RecordJobCheck check = planFor(past, script, nullptr, true);
    EXPECT_EQ(check.error, "--frames 92-95: the recording has 92 frames, 0 to 91");
    EXPECT_EQ(check.status, FAILED);
    past.frames = std::make_pair(LAST, LAST);
    EXPECT_EQ(planFor(past, script, nullptr, true).error,
              "--frames 9223372036854775807-9223372036854775807: the recording has 92 frames, 0 to 91");
}

TEST(RecordJobTest, JobsDoNotSplitAGif)
{
    RecordOptions options = optionsFor(10, 0, std::nullopt);
    // --jobs 2 with an .mp4 or a folder of PNG frames is accepted by planRecordJob alone; only the
    // GIF output is refused.
    options.jobs = 2;
    for (const char* path : {"a.mp4", "frames/"}) {
        options.output = path;
        EXPECT_EQ(planRecordJob(options).error, "") << path;
    }
    options.output = "a.gif";
    const RecordJobCheck gif = planRecordJob(options);
    EXPECT_EQ(gif.error, "--jobs splits .mp4 and PNG-frame recordings; a GIF's palette is made from all its frames");
    EXPECT_EQ(gif.status, BAD_ARGUMENTS);
}
