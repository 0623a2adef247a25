#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/recorder_run.h"

// The recorder writing to a disk with no room left: a small tmpfs, mounted in
// a mount namespace of the recorder's own so that the machine sees nothing
// of it, filled but for two pages.

namespace {

// Runs the shell commands in a private mount namespace; the exit status.
int inMountNamespace(const std::string& commands, const std::string& folder, std::string& err)
{
    ChildProcess child = startProcess({"/usr/bin/unshare", "-m", "/bin/sh", "-c", commands}, folder);
    const int status = waitForExit(child, 300);
    err = readText(child.stderrPath);
    return status;
}

std::string mountFullDisk(const std::string& mountPoint)
{
    return "mount -t tmpfs -o size=1m tmpfs '" + mountPoint + "' || exit 99\n"
           "dd if=/dev/zero of='" + mountPoint + "/filler' bs=4k count=254 2>/dev/null\n";
}

}  // namespace

TEST(FullDiskGLTest, NoOutputOnAFullDiskLooksLikeSuccess)
{
    if (access("/usr/bin/unshare", X_OK) != 0)
        GTEST_SKIP() << "no /usr/bin/unshare to make a mount namespace with";
    const std::string probe = makeTemporaryFolder("full-disk");
    std::string err;
    if (inMountNamespace(mountFullDisk(probe) + "exit 0", probe, err) != 0)
        GTEST_SKIP() << "cannot mount a tmpfs in a mount namespace here: " << err;

    const struct {
        const char* what;
        std::vector<std::string> arguments;  // OUT stands for the full disk
        std::string target;
        std::string reason;  // in the message; empty: ffmpeg's own words
    } cases[] = {
        {"a still", {"--still", "1", "OUT/still.png"}, "still.png", "No space left on device"},
        {"a PNG folder", {"--end", "2", "-o", "OUT/frames"}, "frames", "No space left on device"},
        {"an MP4", {"--end", "3", "-o", "OUT/game.mp4"}, "game.mp4", ""},
    };
    for (const auto& c : cases) {
        const std::string folder = makeReplayFolder("e2 e4\nd7 d5\n");
        const std::string out = folder + "/out";
        std::filesystem::create_directory(out);
        std::string command = mountFullDisk(out) + "'" + recorderPath + "' --rate 10 --size 320x240";
        for (std::string argument : c.arguments) {
            if (argument.starts_with("OUT/"))
                argument = out + argument.substr(3);
            command += " '" + argument + "'";
        }
        command += " >recorder.out\necho $? >status\nls -A '" + out + "' >listing\n";
        ASSERT_EQ(inMountNamespace(command, folder, err), 0) << c.what << ": " << err;

        EXPECT_EQ(readText(folder + "/status"), "1\n") << c.what;
        EXPECT_EQ(readText(folder + "/listing"), "filler\n") << c.what << ": nothing but the filler may be left";
        EXPECT_EQ(readText(folder + "/recorder.out"), "") << c.what << ": no path is reported written";
        EXPECT_NE(err.find("tovarune-record: cannot write " + out + "/" + c.target), std::string::npos)
            << c.what << ": " << err;
        EXPECT_NE(err.find(c.reason), std::string::npos) << c.what << ": " << err;
    }
}

// A read-only /tmp (bound over itself, so the display's socket stays) must
// not lose the game nor put the viewer's chatter on standard output.
TEST(FullDiskGLTest, AReadOnlyTmpStillRecordsTheGame)
{
    if (access("/usr/bin/unshare", X_OK) != 0)
        GTEST_SKIP() << "no /usr/bin/unshare to make a mount namespace with";
    const std::string folder = makeReplayFolder("e2 e4\nd7 d5\n");
    // The test's own folder stays writable, wherever the build is: under
    // /tmp too.
    const std::string readOnlyTmp = "mount --bind /tmp /tmp && mount -o remount,bind,ro /tmp || exit 99\n"
                                    "mount --bind '" + folder + "' '" + folder + "' && mount -o remount,bind,rw '" +
                                    folder + "' || exit 99\n";
    std::string err;
    if (inMountNamespace(readOnlyTmp + "exit 0", folder, err) != 0)
        GTEST_SKIP() << "cannot make /tmp read-only in a mount namespace here: " << err;

    const RecorderRun plain = runRecorder({"--size", "160x120", "--still", "4", "plain.png"}, folder);
    ASSERT_EQ(plain.status, 0) << plain.err;
    const std::string command = readOnlyTmp + "'" + recorderPath +
                                "' --size 160x120 --still 4 readonly.png >recorder.out\necho $? >status\n";
    ASSERT_EQ(inMountNamespace(command, folder, err), 0) << err;
    EXPECT_EQ(readText(folder + "/status"), "0\n") << err;
    EXPECT_EQ(readText(folder + "/recorder.out"), folder + "/readonly.png\n");
    EXPECT_EQ(readText(folder + "/readonly.png"), readText(folder + "/plain.png"))
        << "the pieces must have moved as without /tmp";
}
