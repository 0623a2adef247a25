#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>

#include "replay/headless_replay.h"
#include "replay/replay_run.h"
#include "replay/script_text.h"
#include "tests/support/child_process.h"
#include "tests/support/scene_pieces.h"

// The replay tests' own fixture plays the same script in memory: the two
// must agree tick for tick at every rate.
TEST(ReplayLengthTest, MatchesTheReplayPlayedInMemory)
{
    const char* scripts[] = {
        "",
        "e2 e4",
        "e2 e4\n",
        "e2 e4\nd7 d5\n",
        "e2 e4\nd7 d5\ne4 d5\n",          // a capture: the taken pawn shrinks away
        "e2 e4\nd7 d5\ne4 d5\nd8 d5\n",  // the capturing pawn is taken in turn
        "a7 a1q\n",                        // a promotion letter
        "a5 a6\nzz\n\n\ne2 e3\n",          // no piece on a5, garbage, blank lines
        "e2 e2\n",                         // a piece "captured" by its own move
    };
    for (const char* script : scripts)
        for (float rate : {10.0f, 30.0f, 7.5f}) {
            HeadlessReplay fixture(script);
            const int64_t expected = playToEnd(fixture.scene, rate, MANY_TICKS);
            const std::optional<int64_t> length = replayLengthInTicks(script, rate, 100000);
            ASSERT_TRUE(length) << script;
            EXPECT_EQ(*length, expected) << '"' << script << "\" at " << rate;
        }
}

TEST(ReplayLengthTest, AMoveTakesItsDistanceAtOneUnitPerSecondPlusItsReadingTicks)
{
    // e2 to e4 is two squares of 19.8 / 8 units. The pawn moves 1 unit per
    // second until it is within 0.1 of its square and lands on the next
    // tick; the move is read on one tick and the script's end on another.
    const double travel = 2 * 19.8 / 8 - 0.1;
    for (float rate : {10.0f, 30.0f, 60.0f}) {
        const std::optional<int64_t> length = replayLengthInTicks("e2 e4", rate, 100000);
        ASSERT_TRUE(length);
        EXPECT_NEAR(static_cast<double>(*length), travel * rate + 3, 1.0) << rate;
    }
}

TEST(ReplayLengthTest, WithoutAScriptTheReplayHasAlreadyFinished)
{
    HeadlessReplay replay(static_cast<FILE*>(nullptr));
    EXPECT_TRUE(replayFinished(replay.scene));
    EXPECT_EQ(playToEnd(replay.scene, 30, 100), 0);
}

TEST(ReplayLengthTest, StopsLookingAtTheLimit)
{
    const std::string script = "e2 e4\n";
    const int64_t length = *replayLengthInTicks(script, 10, 100000);
    EXPECT_EQ(replayLengthInTicks(script, 10, length), std::optional<int64_t>(length));
    EXPECT_EQ(replayLengthInTicks(script, 10, length - 1), std::nullopt);
    // A move to a far-off rank would take days; the limit answers at once.
    EXPECT_EQ(replayLengthInTicks("e2 e999999\n", 30, 10000), std::nullopt);
}

TEST(ReplayLengthTest, AScriptThatCannotBeReadEndsTheReplay)
{
    const std::string folder = makeTemporaryFolder("length-folder");
    HeadlessReplay replay(std::fopen(folder.c_str(), "r"));
    EXPECT_EQ(playToEnd(replay.scene, 30, 100), 1);
}

// A tool reads its script once, whole: an endless device or a directory
// gives a reason instead of a hang or a crash.
TEST(ScriptFileTest, ReadsAFileWholeAndRefusesWhatIsNoScript)
{
    const std::string folder = makeTemporaryFolder("script-file");
    std::ofstream(folder + "/gameplan.txt", std::ios::binary) << "e2 e4\nd7 d5\n";
    EXPECT_EQ(readScriptFile(folder + "/gameplan.txt").text, std::optional<std::string>("e2 e4\nd7 d5\n"));
    for (const std::string& path : {folder, folder + "/missing.txt", std::string("/dev/zero")}) {
        const ScriptFile script = readScriptFile(path);
        EXPECT_FALSE(script.text) << path;
        EXPECT_NE(script.error.find(path), std::string::npos) << script.error;
    }
}

TEST(ScriptFileTest, AScriptInMemoryReadsBackAndSaysWhyItCannotBeMade)
{
    FILE* stream = openScriptText("e2 e4\n");
    ASSERT_NE(stream, nullptr);
    char line[16] = {};
    EXPECT_STREQ(std::fgets(line, sizeof line, stream), "e2 e4\n");
    std::fclose(stream);

    // No descriptor left to make it with.
    rlimit saved = {};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &saved), 0);
    const int next = dup(0);
    ASSERT_GE(next, 0);
    close(next);
    rlimit few = saved;
    few.rlim_cur = static_cast<rlim_t>(next);
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &few), 0);
    errno = 0;
    FILE* none = openScriptText("e2 e4\n");
    const int error = errno;
    setrlimit(RLIMIT_NOFILE, &saved);
    EXPECT_EQ(none, nullptr);
    EXPECT_EQ(error, EMFILE);
}
