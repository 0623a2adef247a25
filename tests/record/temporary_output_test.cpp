/*
 * Tests the temporary-output scheme: a recording is written first to a hidden temporary file or
 * folder beside its target. commitOutput renames it onto the target, and discardOutput removes it
 * with its contents. The expected order is create, write into the temporary, then commit or
 * discard. A process that exits before committing leaves nothing behind, which is watched from a
 * forked child. Refused targets are reported as "cannot write <path>: <reason>" and create
 * nothing.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "tests/support/child_process.h"
#include "tests/support/recorder_run.h"
#include "tools/record/temporary_output.h"

namespace fs = std::filesystem;

namespace {

void writeText(const fs::path& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

// Runs part of a test in a child process that then exits normally, so the
// temporary's exit-time removal can be watched from outside.
int inChildThatExits(const std::function<void()>& body)
{
    const pid_t pid = fork();
    if (pid == 0) {
        body();
        // std::exit runs the exit-time handlers that remove the temporary. Status 3 marks a body
        // that ran to its end, and 4 marks the body's own failure.
        std::exit(3);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // A child ended by a signal gives -1, which never matches the expected 3.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

TEST(TemporaryOutputTest, AFileIsWrittenBesideItsTargetAndRenamedOntoIt)
{
    const std::string folder = makeTemporaryFolder("temporary");
    const std::string target = folder + "/replay.mp4";
    writeText(target, "an older recording");
    const TemporaryOutputResult created = createTemporaryOutput(target, false);
    ASSERT_TRUE(created.output) << created.error;
    const TemporaryOutput& output = *created.output;
    EXPECT_EQ(output.temporary.parent_path(), fs::path(folder));
    // The leading dot keeps the temporary hidden beside the target.
    EXPECT_EQ(output.temporary.filename().string().front(), '.');
    EXPECT_TRUE(fs::is_regular_file(output.temporary));

    writeText(output.temporary, "the new recording");
    // The older recording stays intact until the commit.
    EXPECT_EQ(readText(target), "an older recording");
    EXPECT_EQ(commitOutput(output), "");
    EXPECT_EQ(readText(target), "the new recording");
    // After the rename only the target remains, so no temporary is left beside it.
    EXPECT_EQ(folderEntries(folder), std::set<std::string>{"replay.mp4"});
}

TEST(TemporaryOutputTest, AFolderReplacesOnlyAMissingOrEmptyFolder)
{
    const std::string folder = makeTemporaryFolder("temporary");
    fs::create_directory(folder + "/empty");
    // "frames/" with a trailing slash still names the folder frames; the existing empty folder is
    // replaced by the temporary.
    const std::pair<std::string, std::string> cases[] = {{"frames/", "frames"}, {"empty", "empty"}};
    for (const auto& [path, written] : cases) {
        const TemporaryOutputResult created = createTemporaryOutput(folder + "/" + path, true);
        ASSERT_TRUE(created.output) << created.error;
        ASSERT_TRUE(fs::is_directory(created.output->temporary));
        writeText(created.output->temporary / "frame-00000.png", path);
        EXPECT_EQ(commitOutput(*created.output), "");
        EXPECT_EQ(readText(folder + "/" + written + "/frame-00000.png"), path);
    }
    EXPECT_EQ(folderEntries(folder), (std::set<std::string>{"empty", "frames"}));
}

TEST(TemporaryOutputTest, RefusesTargetsItCannotWriteAndLeavesNothing)
{
    const std::string folder = makeTemporaryFolder("temporary");
    fs::create_directory(folder + "/full");
    writeText(folder + "/full/keep.txt", "user data");
    writeText(folder + "/plain", "a file");
    fs::create_directory(folder + "/clip.mp4");
    struct Case {
        std::string path;
        bool folder;
        std::string error;
    };
    // A missing parent or a file used as a parent give the system's error text. A non-empty folder
    // is refused so keep.txt survives. A file where a folder is wanted, and a folder where a file
    // is wanted, are both refused.
    const Case cases[] = {
        {folder + "/missing/replay.mp4", false, "No such file or directory"},
        {folder + "/missing/frames/", true, "No such file or directory"},
        {folder + "/plain/replay.mp4", false, "Not a directory"},
        {folder + "/full", true, "the folder is not empty"},
        {folder + "/plain", true, "it exists and is not a folder"},
        {folder + "/clip.mp4", false, "it is a folder"},
    };
    const std::set<std::string> before = folderEntries(folder);
    for (const Case& c : cases) {
        const TemporaryOutputResult created = createTemporaryOutput(c.path, c.folder);
        EXPECT_FALSE(created.output) << c.path;
        EXPECT_EQ(created.error, "cannot write " + c.path + ": " + c.error);
    }
    // An unchanged listing shows that no refused target left a temporary behind.
    EXPECT_EQ(folderEntries(folder), before);
    EXPECT_EQ(readText(folder + "/full/keep.txt"), "user data");
}

TEST(TemporaryOutputTest, DiscardingRemovesTheTemporaryAndItsContents)
{
    const std::string folder = makeTemporaryFolder("temporary");
    const TemporaryOutputResult created = createTemporaryOutput(folder + "/frames", true);
    ASSERT_TRUE(created.output);
    writeText(created.output->temporary / "frame-00000.png", "x");
    discardOutput(*created.output);
    EXPECT_TRUE(folderEntries(folder).empty());
}

TEST(TemporaryOutputTest, AnExitBeforeCommittingRemovesTheTemporary)
{
    for (bool folder : {false, true}) {
        const std::string where = makeTemporaryFolder("temporary");
        const std::string target = where + (folder ? "/frames" : "/replay.mp4");
        EXPECT_EQ(inChildThatExits([&] {
                      const TemporaryOutputResult created = createTemporaryOutput(target, folder);
                      if (!created.output || !fs::exists(created.output->temporary))
                          std::exit(4);
                      if (folder)
                          writeText(created.output->temporary / "frame-00000.png", "x");
                  }),
                  3);
        // An empty folder after exit shows the temporary was removed, including a temporary folder
        // with a frame inside it.
        EXPECT_TRUE(folderEntries(where).empty()) << target;
    }
}

TEST(TemporaryOutputTest, AnExitAfterCommittingKeepsTheResult)
{
    const std::string where = makeTemporaryFolder("temporary");
    EXPECT_EQ(inChildThatExits([&] {
                  const TemporaryOutputResult created = createTemporaryOutput(where + "/replay.mp4", false);
                  if (!created.output || !commitOutput(*created.output).empty())
                      std::exit(4);
              }),
              3);
    // Once committed, the exit-time cleanup must not touch the result.
    EXPECT_EQ(folderEntries(where), std::set<std::string>{"replay.mp4"});
}

TEST(TemporaryOutputTest, EveryNameThatFitsGetsATemporaryThatFits)
{
    // The lengths run up to 255 bytes, the usual limit for one file name. The temporary adds a
    // leading dot and more, and the parts folder adds ".parts", yet both must still be creatable.
    for (const std::size_t length : {200u, 242u, 243u, 249u, 250u, 255u}) {
        for (const bool folderOutput : {false, true}) {
            const std::string folder = makeTemporaryFolder("long-name");
            const std::string name = folderOutput ? std::string(length, 'f') : std::string(length - 4, 'v') + ".mp4";
            const TemporaryOutputResult created = createTemporaryOutput(folder + "/" + name, folderOutput);
            ASSERT_TRUE(created.output) << length << ": " << created.error;
            // A recording in parts keeps them in a folder named after the temporary.
            std::error_code error;
            // The error_code overload reports failure through error instead of throwing, so a name
            // that is too long shows up as a failed expectation with its message.
            EXPECT_TRUE(fs::create_directory(created.output->temporary.string() + ".parts", error))
                << length << ": " << error.message();
            fs::remove(created.output->temporary.string() + ".parts");
            EXPECT_EQ(commitOutput(*created.output), "") << length;
            EXPECT_EQ(folderEntries(folder), std::set<std::string>{name}) << length;
        }
    }
}
