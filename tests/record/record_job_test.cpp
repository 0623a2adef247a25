#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>

#include "tests/support/child_process.h"
#include "tools/record/record_job.h"
#include "replay/headless_replay.h"
#include "replay/script_text.h"

namespace {

RecordOptions optionsFor(double rate, double start, std::optional<double> end)
{
    RecordOptions options;
    options.ticksPerSecond = rate;
    options.startSeconds = start;
    options.endSeconds = end;
    return options;
}

// A working folder holding only the given move script.
void enterFolderWithScript(const std::string& script)
{
    const std::string folder = makeTemporaryFolder("job");
    std::ofstream(folder + "/gameplan.txt") << script;
    ASSERT_EQ(chdir(folder.c_str()), 0);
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
        EXPECT_EQ(check.job.kind, OutputKind::Video);
        EXPECT_EQ(check.job.plan.firstTick, c.firstTick) << c.rate << " " << c.start;
        EXPECT_EQ(check.job.plan.endTick, c.endTick) << c.rate << " " << c.start;
        EXPECT_EQ(check.job.plan.tailTicks, c.tailTicks) << c.rate;
    }
}

TEST(RecordJobTest, AStillIsTheOneFrameAtItsTick)
{
    RecordOptions options = optionsFor(10, 0, std::nullopt);
    options.stillSeconds = 2.54;
    options.stillPath = "mid.PNG";
    const RecordJobCheck check = planRecordJob(options);
    ASSERT_EQ(check.error, "");
    EXPECT_EQ(check.job.kind, OutputKind::PngFile);
    EXPECT_EQ(check.job.path, "mid.PNG");
    EXPECT_EQ(check.job.plan.firstTick, 25);
    EXPECT_EQ(check.job.plan.endTick, std::optional<int64_t>(26));
}

TEST(RecordJobTest, WithoutAnEndTheRecordingRunsToTheReplaysEndAndTheTail)
{
    enterFolderWithScript("e2 e4\nd7 d5\n");
    const int64_t length = *replayLengthInTicks("e2 e4\nd7 d5\n", 10, 100000);
    for (double start : {0.0, 1.0, 5.5}) {
        RecordJob job = planRecordJob(optionsFor(10, start, std::nullopt)).job;
        EXPECT_EQ(estimateFrames(job, 10), "");
        EXPECT_EQ(job.expectedFrames, length + 20 - static_cast<int64_t>(start * 10)) << start;
    }
    RecordJob ended = planRecordJob(optionsFor(10, 1, 3000)).job;
    EXPECT_EQ(estimateFrames(ended, 10), "");
    EXPECT_EQ(ended.expectedFrames, 29990);
}

TEST(RecordJobTest, SaysWhenThereIsNothingToRecord)
{
    enterFolderWithScript("e2 e4\n");
    // 52 ticks of replay and a 20 tick tail at 10 ticks per second.
    RecordJob late = planRecordJob(optionsFor(10, 7.2, std::nullopt)).job;
    EXPECT_EQ(estimateFrames(late, 10), "--start is at or after the end of the recording, 7.2 seconds");
    RecordJob justInTime = planRecordJob(optionsFor(10, 7.1, std::nullopt)).job;
    EXPECT_EQ(estimateFrames(justInTime, 10), "");
    EXPECT_EQ(justInTime.expectedFrames, 1);
}

TEST(RecordJobTest, AReplayThatNeverFinishesNeedsAnEnd)
{
    // The pawn would walk for days towards a far-off rank.
    enterFolderWithScript("e2 e999999\n");
    RecordJob open = planRecordJob(optionsFor(1, 0, std::nullopt)).job;
    EXPECT_EQ(estimateFrames(open, 1), "the replay does not finish within 24 hours; give --end");
    RecordJob bounded = planRecordJob(optionsFor(1, 0, 60)).job;
    EXPECT_EQ(estimateFrames(bounded, 1), "");
    EXPECT_EQ(bounded.expectedFrames, 60);
}
