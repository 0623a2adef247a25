/*
 * Runs the bench binary in a child process and checks only what it prints and its exit status for
 * help, version and refused command lines. runBench starts it with the given arguments in a chosen
 * folder, waits for it to exit, and collects stdout and stderr from files. Each case runs in a
 * fresh temporary folder, an empty one or a half-staged one, so whether staged data is found
 * depends on that folder alone.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "tools/bench/bench_options.h"
#include "tests/support/child_process.h"

// Runs the bench as a program, without a display: every refusal must come
// before it opens a window, and a run that got that far would fail otherwise.

namespace {

const std::string benchPath = TOVARUNE_BINARY_DIR "/tovarune-bench";

struct BenchRun {
    int status = -1;
    std::string out;
    std::string err;
};

BenchRun runBench(const std::vector<std::string>& arguments, const std::string& folder)
{
    std::vector<std::string> argv = {benchPath};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    // The child starts in the given folder, which is where the bench looks for staged data when
    // --data is not given.
    ChildProcess child = startProcess(argv, folder, {"DISPLAY="});
    BenchRun run;
    run.status = waitForExit(child, 60);
    run.out = readText(child.stdoutPath);
    run.err = readText(child.stderrPath);
    return run;
}

std::string firstLine(const std::string& text)
{
    // Without a newline, find gives npos and the whole text is returned.
    return text.substr(0, text.find('\n'));
}

}  // namespace

TEST(BenchCommandLineTest, HelpPrintsTheUsageAndNothingElse)
{
    for (const char* help : {"--help", "-h"}) {
        const BenchRun run = runBench({help}, makeTemporaryFolder("bench-help"));
        EXPECT_EQ(run.status, 0) << help;
        EXPECT_EQ(run.out, benchUsage()) << help;
        EXPECT_EQ(run.err, "") << help;
    }
}

TEST(BenchCommandLineTest, RefusalsSayWhyAndRunNothing)
{
    const std::string empty = makeTemporaryFolder("bench-empty");
    const std::string halfStaged = makeTemporaryFolder("bench-half");
    // The half-staged folder has gameplan.txt but no models, which is still refused with the same
    // message as an empty folder.
    std::ofstream(halfStaged + "/gameplan.txt") << "";
    const std::string missing = empty + "/missing";
    const std::string notStaged = "tovarune-bench: no staged models or gameplan.txt here; use --data DIR";
    struct Case {
        std::vector<std::string> arguments;
        std::string folder;
        int status;
        std::string message;
    };
    // Usage mistakes exit with 2 and add a hint pointing at --help; a data folder that is missing
    // or not staged exits with 1 and has no hint.
    const Case cases[] = {
        {{"--bogus"}, empty, 2, "tovarune-bench: unknown option '--bogus' (see tovarune-bench --help)"},
        {{"--frames", "2.5"}, empty, 2,
         "tovarune-bench: --frames wants a whole number from 1 to 1000000, not '2.5' (see tovarune-bench --help)"},
        {{"--quick", "--step"}, empty, 2, "tovarune-bench: --step needs a value (see tovarune-bench --help)"},
        {{"--data", missing}, empty, 1, "tovarune-bench: cannot enter " + missing},
        {{"--quick"}, empty, 1, notStaged},
        {{"--quick", "--data", halfStaged}, empty, 1, notStaged},
    };
    for (const Case& c : cases) {
        const BenchRun run = runBench(c.arguments, c.folder);
        const std::string context = ::testing::PrintToString(c.arguments);
        EXPECT_EQ(run.status, c.status) << context;
        EXPECT_EQ(run.out, "") << context;
        // The first-line check shows the message on its own when it differs; the full check then
        // makes sure nothing else follows it.
        EXPECT_EQ(firstLine(run.err), c.message) << context;
        EXPECT_EQ(run.err, c.message + "\n") << context;
    }
}

TEST(BenchCommandLineTest, VersionPrintsTheNameAndTheProjectsVersion)
{
    const BenchRun run = runBench({"--version"}, makeTemporaryFolder("bench-version"));
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "tovarune-bench 0.9.0\n");
    EXPECT_EQ(run.err, "");
}
