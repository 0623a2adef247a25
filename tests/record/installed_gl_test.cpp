/*
 * Installs the build with CMake into a fresh prefix under a temporary folder and checks that each
 * listed program, data file, manual page, desktop entry, icon, completion and readme is there. It
 * then runs the installed recorder from a separate folder that holds only a copy of the sample
 * game. The run must exit 0 and write a still 320 pixels wide. The folder must end up holding only
 * the game and the still, so any stray file the installed recorder leaves there fails the test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/recorder_run.h"
#include "tests/support/child_process.h"

namespace fs = std::filesystem;

// The build installed into a fresh prefix, and the installed recorder run
// from a folder that holds only the game: it finds its data in the prefix.
TEST(InstalledGLTest, InstalledRecorderRunsFromAnotherFolder)
{
    const fs::path root = makeTemporaryFolder("installed");
    const fs::path prefix = root / "prefix";
    // The install's own output goes to /dev/null and "installed" is echoed only when it exits 0,
    // so an empty result marks a failed install.
    const std::string install = commandOutput("'" CMAKE_COMMAND "' --install '" TOVARUNE_BINARY_DIR "' --prefix '" +
                                              prefix.string() + "' >/dev/null 2>&1 && echo installed");
    ASSERT_EQ(install, "installed\n");

    const char* const installed[] = {
        "bin/tovarune",
        "bin/tovarune-record",
        "bin/tovarune-play",
        "bin/tovarune-pgn",
        "bin/tovarune-bench",
        "bin/tovarune-viewer",
        "share/tovarune/models/chessboard.3ds",
        "share/tovarune/vertex.txt",
        "share/tovarune/fragment.txt",
        "share/tovarune/gameplan.txt",
        "share/tovarune/sample.pgn",
        "share/man/man1/tovarune.1",
        "share/man/man1/tovarune-record.1",
        "share/man/man1/tovarune-play.1",
        "share/man/man1/tovarune-pgn.1",
        "share/man/man1/tovarune-bench.1",
        "share/applications/tovarune-play.desktop",
        "share/icons/hicolor/scalable/apps/tovarune.svg",
        "share/bash-completion/completions/tovarune-record",
        "share/doc/tovarune/README.md",
    };
    for (const char* path : installed)
        EXPECT_TRUE(fs::exists(prefix / path)) << path;

    const fs::path elsewhere = root / "elsewhere";
    fs::create_directories(elsewhere);
    fs::copy_file(TOVARUNE_SOURCE_DIR "/data/sample.pgn", elsewhere / "game.pgn");
    const RecorderRun run = [&] {
        // The installed binary is started by its path under the prefix, with elsewhere as its
        // working folder, so the relative game.pgn resolves there.
        ChildProcess child = startProcess(
            {(prefix / "bin/tovarune-record").string(), "game.pgn", "--still", "3", "shot.png", "--size", "320x180"},
            elsewhere.string());
        RecorderRun ended;
        ended.status = waitForExit(child, 300);
        ended.err = readText(child.stderrPath);
        return ended;
    }();
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(decodePng((elsewhere / "shot.png").string(), 320, 180).width, 320);
    EXPECT_EQ(folderEntries(elsewhere.string()), (std::set<std::string>{"game.pgn", "shot.png"}));
}
