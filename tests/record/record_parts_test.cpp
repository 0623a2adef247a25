/*
 * Tests the pieces that let one recording run as several processes over slices of its frames.
 * splitFrames divides a frame range into contiguous parts, and partArguments rebuilds the command
 * line for one part. isRecordingPart lets a process tell whether it was started as a part.
 * handAnalysisToParts writes a shared analysis to a private file that the parts find through an
 * environment variable, and concatList writes the list used to join the parts' outputs. Several
 * tests change the process environment or fork, so their checks read exit codes and files rather
 * than in-process state.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <numeric>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/support/child_process.h"
#include "tools/engine/analysis_text.h"
#include "tools/record/part_processes.h"
#include "tools/record/parts_analysis.h"
#include "tools/record/record_options.h"

// Each range is half-open [first, end), and sizes are the expected part lengths. For 10 frames in
// 3 jobs, 10 / 3 is 3 with remainder 1, so the first part takes the extra frame: 4, 3, 3. For
// 60–71, 11 frames in 4 jobs give 3, 3, 3, 2. With more jobs than frames (2 frames, 16 jobs) there
// is one part per frame, so fewer ranges than jobs come back.
TEST(RecordPartsTest, PartsCoverTheFramesInOrderAndEvenly)
{
    struct Case {
        int64_t first, end;
        int jobs;
        std::vector<int64_t> sizes;
    };
    const Case cases[] = {
        {0, 300, 1, {300}},     {0, 300, 2, {150, 150}}, {0, 10, 3, {4, 3, 3}},
        {60, 71, 4, {3, 3, 3, 2}}, {0, 2, 16, {1, 1}},     {5, 6, 3, {1}},
    };
    for (const Case& c : cases) {
        const std::vector<FrameRange> ranges = splitFrames(c.first, c.end, c.jobs);
        ASSERT_EQ(ranges.size(), c.sizes.size()) << c.first << "-" << c.end << " in " << c.jobs;
        // next is where the following part must start, so any gap or overlap fails; the check
        // after the loop confirms the last part stops exactly at end.
        int64_t next = c.first;
        for (std::size_t k = 0; k < ranges.size(); ++k) {
            EXPECT_EQ(ranges[k].first, next);
            EXPECT_EQ(ranges[k].end - ranges[k].first, c.sizes[k]);
            next = ranges[k].end;
        }
        EXPECT_EQ(next, c.end);
    }
}

TEST(RecordPartsTest, APartRunsTheSameRequestOverItsFramesIntoItsOutput)
{
    const std::vector<std::string> given = {"game.pgn", "-j", "3", "--frames", "0-99", "-o", "out.mp4"};
    // The half-open range {40, 70} is written as the inclusive 40-69. The part's own options are
    // appended after the given ones rather than edited in place, and the parse in the next test
    // shows the later values are the ones that count.
    const std::vector<std::string> part = partArguments(given, {40, 70}, "/tmp/.out.parts/part-1.mp4");
    const std::vector<std::string> expected = {"game.pgn",  "-j",       "3",     "--frames", "0-99",
                                               "-o",        "out.mp4",  "--jobs", "1",        "--frames",
                                               "40-69",     "-o",       "/tmp/.out.parts/part-1.mp4"};
    EXPECT_EQ(part, expected);
}

// A game named after "--" stays the game of each part: the part's own
// options go before it, not after it where they would be read as games.
TEST(RecordPartsTest, APartsOptionsComeBeforeTheEndOfTheOptions)
{
    const struct {
        std::vector<std::string> given;
        std::string game;
    } cases[] = {
        {{"-j", "2", "-o", "out.mp4", "--", "-odd.pgn"}, "-odd.pgn"},
        {{"-j", "2", "--", "--"}, "--"},
        {{"-j", "2", "-o", "--", "--", "game.pgn"}, "game.pgn"},
        {{"game.pgn", "-j", "2", "--"}, "game.pgn"},
    };
    for (const auto& c : cases) {
        // In the third case, "-o --" makes the first "--" the output's value, so only the second
        // "--" ends the options.
        const std::vector<std::string> part = partArguments(c.given, {3, 5}, "part-1.mp4");
        const ParsedOptions parsed = parseRecordOptions({part.begin(), part.end()});
        ASSERT_TRUE(parsed.options) << c.game << ": " << parsed.error;
        EXPECT_EQ(parsed.options->input, c.game);
        EXPECT_EQ(parsed.options->jobs, 1) << c.game;
        EXPECT_EQ(parsed.options->frames, std::make_pair(int64_t{3}, int64_t{4})) << c.game;
        EXPECT_EQ(parsed.options->output, "part-1.mp4") << c.game;
        // The six added words are --jobs 1 --frames 3-4 -o part-1.mp4, so this size check also
        // proves none of the given words were dropped or rewritten.
        EXPECT_EQ(part.size(), c.given.size() + 6) << c.game;
    }
}

TEST(RecordPartsTest, TheJoinListQuotesEveryPath)
{
    // Each path becomes one "file" line wrapped in single quotes; an embedded quote is written as
    // '\'' (close, escaped quote, reopen), so a path containing a quote stays one word.
    EXPECT_EQ(concatList({"/tmp/a/part-0.mp4", "/tmp/it's/part-1.mp4"}),
              "file '/tmp/a/part-0.mp4'\nfile '/tmp/it'\\''s/part-1.mp4'\n");
    EXPECT_EQ(concatList({}), "");
}

TEST(RecordPartsTest, OnlyTheParentThatStartedAPartMakesItOne)
{
    // This test's parent is not this program: naming it, as a shell could
    // name itself, makes no part, and neither does any other value.
    const std::string parent = std::to_string(getppid());
    const std::string self = std::to_string(getpid());
    // A null value means the variable is unset. The test's own pid, its parent's pid, pid 1 and an
    // empty value must all be refused.
    for (const char* value : {static_cast<const char*>(nullptr), parent.c_str(), self.c_str(), "1", ""}) {
        if (value == nullptr)
            unsetenv("TOVARUNE_RECORD_PART_OF");
        else
            setenv("TOVARUNE_RECORD_PART_OF", value, 1);
        EXPECT_FALSE(isRecordingPart()) << (value == nullptr ? "unset" : value);
    }
    unsetenv("TOVARUNE_RECORD_PART_OF");

    // A child of this same program, named by it, is a part.
    const pid_t child = fork();
    if (child == 0) {
        // In the forked child, getppid() is the test process that forked it, which is the only
        // case expected to count as a part. The answer comes back as the exit status.
        setenv("TOVARUNE_RECORD_PART_OF", std::to_string(getppid()).c_str(), 1);
        _exit(isRecordingPart() ? 0 : 1);
    }
    int status = -1;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST(RecordPartsTest, TheAnalysisHandedToThePartsIsPrivateAndFollowsNoPlantedLink)
{
    namespace fs = std::filesystem;
    const std::string folder = makeTemporaryFolder("parts-analysis");
    const std::string temporary = folder + "/.out.mp4.tmp";
    // Links planted at the output's temporary and the names beside it.
    std::ofstream(folder + "/victim") << "kept";
    // A symlink sits at the temporary and at each name a file beside it might take, all pointing
    // to victim; if any were followed, victim would no longer read "kept".
    for (const std::string& name : {temporary, temporary + ".analysis", temporary + ".analysis-XXXXXX"})
        fs::create_symlink(folder + "/victim", name);
    tovarune::engine::GameAnalysis analysis;
    analysis.positions.push_back({tovarune::engine::Evaluation{false, 25}, std::nullopt, ""});

    const PartsAnalysis handed = handAnalysisToParts(analysis, temporary);
    ASSERT_EQ(handed.error, "");
    EXPECT_EQ(readText(folder + "/victim"), "kept");
    const std::string prefix = "TOVARUNE_RECORD_ANALYSIS=";
    // rfind(prefix, 0) returns 0 only when the environment entry begins with the prefix.
    ASSERT_EQ(handed.environment.rfind(prefix, 0), 0u) << handed.environment;
    const fs::path file = handed.environment.substr(prefix.size());
    EXPECT_EQ(file.parent_path(), handed.folder);
    EXPECT_EQ(readText(file.string()), tovarune::engine::analysisText(analysis));
    struct stat folderStatus = {};
    struct stat fileStatus = {};
    ASSERT_EQ(::lstat(handed.folder.c_str(), &folderStatus), 0);
    ASSERT_EQ(::lstat(file.c_str(), &fileStatus), 0);
    EXPECT_TRUE(S_ISDIR(folderStatus.st_mode));
    // Masking with 07777 keeps the permission and special bits, so extra bits such as group or
    // setuid access would also fail the check.
    EXPECT_EQ(folderStatus.st_mode & 07777, 0700u);
    EXPECT_TRUE(S_ISREG(fileStatus.st_mode));
    EXPECT_EQ(fileStatus.st_mode & 07777, 0600u);

    // Without an analysis the parts are told so, and nothing is made.
    const PartsAnalysis none = handAnalysisToParts(std::nullopt, temporary);
    // With no analysis, the variable is still handed over but with an empty value, and no folder
    // is created.
    EXPECT_EQ(none.environment, prefix);
    EXPECT_TRUE(none.folder.empty());
}
