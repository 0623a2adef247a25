#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/child_process.h"
#include "tests/replay/replay_fixture.h"
#include "tools/record/replay_length.h"

namespace {

std::string scriptFile(const std::string& script)
{
    static int serial = 0;
    const std::string path = makeTemporaryFolder("length") + "/gameplan" + std::to_string(++serial) + ".txt";
    std::ofstream(path, std::ios::binary) << script;
    return path;
}

}  // namespace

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
            ReplayFixture fixture(script);
            const int expected = fixture.playToEnd(rate);
            const std::optional<int64_t> length = replayLengthInTicks(scriptFile(script).c_str(), rate, 100000);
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
        const std::optional<int64_t> length = replayLengthInTicks(scriptFile("e2 e4").c_str(), rate, 100000);
        ASSERT_TRUE(length);
        EXPECT_NEAR(static_cast<double>(*length), travel * rate + 3, 1.0) << rate;
    }
}

TEST(ReplayLengthTest, WithoutAScriptTheReplayHasAlreadyFinished)
{
    EXPECT_EQ(replayLengthInTicks("no-such-gameplan.txt", 30, 100), std::optional<int64_t>(0));
}

TEST(ReplayLengthTest, StopsLookingAtTheLimit)
{
    const std::string script = scriptFile("e2 e4\n");
    const int64_t length = *replayLengthInTicks(script.c_str(), 10, 100000);
    EXPECT_EQ(replayLengthInTicks(script.c_str(), 10, length), std::optional<int64_t>(length));
    EXPECT_EQ(replayLengthInTicks(script.c_str(), 10, length - 1), std::nullopt);
    // A move to a far-off rank would take days; the limit answers at once.
    EXPECT_EQ(replayLengthInTicks(scriptFile("e2 e999999\n").c_str(), 30, 10000), std::nullopt);
}

TEST(ReplayLengthTest, AScriptThatCannotBeReadEndsTheReplay)
{
    const std::string folder = makeTemporaryFolder("length-folder");
    EXPECT_EQ(replayLengthInTicks(folder.c_str(), 30, 100), std::optional<int64_t>(1));
}
