/*
 * Commits a recording through createTemporaryOutput and commitOutput to several kinds of
 * destination: character devices, a FIFO, a symbolic link, an owner-only file and a read-only
 * tmpfs. For each case, prepare builds the target in a fresh folder and returns its name, and the
 * recording is written into the temporary file and committed. The error text is then compared, and
 * check inspects what is left. Cases that need root to set up are skipped when prepare returns an
 * empty name.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <set>
#include <string>

#include "tests/support/child_process.h"
#include "tests/support/output_targets.h"
#include "tests/support/recorder_run.h"
#include "tools/record/temporary_output.h"

namespace fs = std::filesystem;

namespace {

// The bytes written into each temporary file; the FIFO, link and private-file checks compare
// against them.
const std::string recording = "the new recording";

// Where the recorder's finished output goes: the commit step must put the
// bytes where the name leads and leave device nodes and links as they are.
struct TargetCase {
    const char* name;
    std::function<std::string(const fs::path& folder)> prepare;  // the output name; empty when it cannot be set up
    const char* error;                                            // after "cannot write NAME: ", empty for success
    std::function<void(const fs::path& folder, const std::string& readFromFifo)> check;
};

// Lets gtest print a case by its name instead of the raw bytes of the struct.
void PrintTo(const TargetCase& testCase, std::ostream* out)
{
    *out << testCase.name;
}

void writeText(const fs::path& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

class OutputTarget : public testing::TestWithParam<TargetCase> {
protected:
    void SetUp() override { folder = makeTemporaryFolder(std::string("target-") + GetParam().name); }
    // Detaches the tmpfs the ReadOnlyFolder case may have mounted at ro before the folder is
    // removed; for other cases the call just fails.
    void TearDown() override
    {
        ::umount2((folder / "ro").c_str(), MNT_DETACH);
        fs::remove_all(folder);
    }
    fs::path folder;
};

TEST_P(OutputTarget, GetsTheRecordingOrAReason)
{
    const std::string target = GetParam().prepare(folder);
    if (target.empty())
        GTEST_SKIP() << "cannot set up " << GetParam().name << " here (mounting or making nodes needs root)";
    // An absolute name is used as it is; a relative one is joined onto the test folder.
    const std::string path = target.front() == '/' ? target : (folder / target).string();
    const fs::path fifo = folder / "pipe";
    std::future<std::string> reader;
    // Only the Fifo case leaves a FIFO named pipe; its reader must already be running, since a
    // blocking open for writing waits for a reader.
    if (fs::is_fifo(fifo))
        reader = startFifoReader(fifo);

    std::string error;
    fs::path temporary;
    const TemporaryOutputResult created = createTemporaryOutput(path, false);
    if (created.output) {
        temporary = created.output->temporary;
        writeText(temporary, recording);
        error = commitOutput(*created.output);
    } else {
        error = created.error;
    }
    std::string readFromFifo;
    if (reader.valid())
        readFromFifo = finishFifoReader(reader, fifo);
    // An empty expected reason means success; otherwise the message must be "cannot write", the
    // full path, then the reason, e.g. "cannot write …/ro/game.mp4: Read-only file system".
    EXPECT_EQ(error, *GetParam().error == 0 ? "" : "cannot write " + path + ": " + GetParam().error);
    if (!temporary.empty()) {
        // symlink_status, so that a dangling link left in the temporary file's place still counts
        // as left behind.
        EXPECT_FALSE(fs::exists(fs::symlink_status(temporary))) << temporary;
    }
    GetParam().check(folder, readFromFifo);
}

INSTANTIATE_TEST_SUITE_P(
    Targets, OutputTarget,
    testing::Values(
        TargetCase{"NullDevice", [](const fs::path& folder) { return deviceLike(folder, "null", 1, 3); }, "",
                   [](const fs::path& folder, const std::string&) {
                       // The node must still be a character device with the same device numbers,
                       // not replaced by a regular file.
                       EXPECT_TRUE(isCharacterDevice(deviceNamed(folder, "null"), makedev(1, 3)));
                   }},
        TargetCase{"FullDevice", [](const fs::path& folder) { return deviceLike(folder, "full", 1, 7); },
                   "No space left on device",
                   [](const fs::path& folder, const std::string&) {
                       EXPECT_TRUE(isCharacterDevice(deviceNamed(folder, "full"), makedev(1, 7)));
                   }},
        TargetCase{"Fifo",
                   [](const fs::path& folder) { return ::mkfifo((folder / "pipe").c_str(), 0666) == 0 ? "pipe" : ""; },
                   "",
                   [](const fs::path& folder, const std::string& readFromFifo) {
                       EXPECT_EQ(readFromFifo, recording);
                       EXPECT_TRUE(fs::is_fifo(folder / "pipe"));
                       // The temporary file must be gone too: only the FIFO remains.
                       EXPECT_EQ(folderEntries(folder), std::set<std::string>{"pipe"});
                   }},
        TargetCase{"SymbolicLink",
                   [](const fs::path& folder) {
                       fs::create_directory(folder / "videos");
                       writeText(folder / "videos/game.mp4", "an older recording");
                       fs::create_symlink("videos/game.mp4", folder / "latest.mp4");
                       return std::string("latest.mp4");
                   },
                   "",
                   [](const fs::path& folder, const std::string&) {
                       // The link stays a link and its target receives the bytes.
                       EXPECT_TRUE(fs::is_symlink(folder / "latest.mp4"));
                       EXPECT_EQ(readText((folder / "videos/game.mp4").string()), recording);
                       EXPECT_EQ(folderEntries(folder), (std::set<std::string>{"latest.mp4", "videos"}));
                       EXPECT_EQ(folderEntries((folder / "videos").string()), std::set<std::string>{"game.mp4"});
                   }},
        TargetCase{"PrivateFile",
                   [](const fs::path& folder) {
                       writeText(folder / "game.mp4", "an older recording");
                       fs::permissions(folder / "game.mp4", fs::perms::owner_read | fs::perms::owner_write);
                       return std::string("game.mp4");
                   },
                   "",
                   [](const fs::path& folder, const std::string&) {
                       EXPECT_EQ(readText((folder / "game.mp4").string()), recording);
                       // The owner-only permissions of the older file survive the commit.
                       EXPECT_EQ(modeOf(folder / "game.mp4"), 0600u);
                       EXPECT_EQ(folderEntries(folder), std::set<std::string>{"game.mp4"});
                   }},
        TargetCase{"ReadOnlyFolder",
                   [](const fs::path& folder) { return mountTmpfs(folder, "ro", MS_RDONLY, "size=64k") ? "ro/game.mp4" : ""; },
                   "Read-only file system",
                   [](const fs::path& folder, const std::string&) {
                       // Not even a temporary file may appear in the read-only mount.
                       EXPECT_TRUE(folderEntries((folder / "ro").string()).empty());
                   }}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
