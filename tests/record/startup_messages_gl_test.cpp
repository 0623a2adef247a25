#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/recorder_run.h"

// What the recorder shows of the viewer's start-up: nothing on a normal run,
// everything on standard error with --verbose, and the loader's message when
// start-up fails.

namespace fs = std::filesystem;

namespace {

// Words only the start-up chatter holds: GLEW's version line, a shader
// source and the texture names.
const char* const chatter[] = {"Status: Using GLEW", "gl_FragColor", "ivory.png"};

}  // namespace

TEST(StartupMessagesGLTest, TheViewersChatterShowsOnlyWithVerbose)
{
    const std::vector<std::string> still = {"--rate", "10", "--size", "320x240", "--still", "1", "still.png"};
    for (const bool verbose : {false, true}) {
        const std::string folder = makeReplayFolder("e2 e4\n");
        std::vector<std::string> arguments = still;
        if (verbose)
            arguments.push_back("--verbose");
        const RecorderRun run = runRecorder(arguments, folder);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, fs::absolute(folder + "/still.png").lexically_normal().string() + "\n");
        for (const char* words : chatter)
            EXPECT_EQ(run.err.find(words) != std::string::npos, verbose) << words << (verbose ? " missing" : " shown")
                                                                         << " in:\n" << run.err;
    }
}

TEST(StartupMessagesGLTest, AFailedStartUpShowsTheLoadersMessage)
{
    const std::string folder = makeReplayFolder("e2 e4\n");
    // The stage's models, one of them missing.
    fs::remove(folder + "/models");
    fs::create_directory(folder + "/models");
    for (const auto& entry : fs::directory_iterator(TOVARUNE_BINARY_DIR "/stage/models"))
        if (entry.path().filename() != "w_queen.3ds")
            fs::create_symlink(entry.path(), folder + "/models/" + entry.path().filename().string());

    const RecorderRun run = runRecorder({"--rate", "10", "--size", "320x240", "--still", "1", "still.png"}, folder);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("models/w_queen.3ds"), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(folder + "/still.png"));
}
