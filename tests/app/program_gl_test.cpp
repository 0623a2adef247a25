/*
 * End-to-end tests that start the built viewer as a child process in the staged folder and work it
 * through the X server: xdotool finds its window by title and sends keys, xwininfo reads the
 * window's geometry, and ffmpeg grabs its pixels. They check the default window size, the
 * full-screen toggle, the order of start-up messages on standard output, the exit status when GL
 * lacks an extension or a version or a model is missing, and that the picture changes over time.
 * The Mesa override variables make the driver report less than it has. Every test that opens a
 * window ends by pressing Escape and expects status 0.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <sstream>
#include <thread>

#include "tests/support/child_process.h"

namespace {

// Both paths are built from the build directory the macro names.
const std::string stage = TOVARUNE_BINARY_DIR "/stage";
const std::string viewer = TOVARUNE_BINARY_DIR "/tovarune";

struct Geometry {
    // Negative position and zero size mark a geometry that was never read; field also yields -1
    // for a missing label.
    int x = -1, y = -1, width = 0, height = 0;
};

// The viewer's window, once it is mapped; empty when none appeared. The
// window carries no process id, so it is found by its title: tests that
// start a viewer never run at the same time on one display.
std::string windowOf(const ChildProcess& child)
{
    // A viewer that has already exited is not searched for, which saves the 30-second wait.
    if (!stillRunning(child))
        return {};
    // --sync waits until a match appears, timeout caps that wait at 30 seconds, and the anchored
    // pattern matches only the exact title; when several windows match, only the first line is
    // kept.
    const std::string found =
        commandOutput("timeout 30 xdotool search --sync --onlyvisible --name '^Tovarune$' 2>/dev/null");
    return found.substr(0, found.find('\n'));
}

int field(const std::string& text, const std::string& label)
{
    const std::size_t at = text.find(label);
    // stoi reads the integer that follows the label, skipping leading spaces; an absent label
    // gives -1.
    return at == std::string::npos ? -1 : std::stoi(text.substr(at + label.size()));
}

Geometry geometryOf(const std::string& window)
{
    const std::string info = commandOutput("xwininfo -id " + window);
    return {field(info, "Absolute upper-left X:"), field(info, "Absolute upper-left Y:"), field(info, "Width:"),
            field(info, "Height:")};
}

void pressKey(const std::string& window, const std::string& key)
{
    commandOutput("xdotool key --window " + window + " " + key + " 2>/dev/null");
}

// Polls until the window's geometry satisfies the condition or time runs out.
template <typename Condition>
Geometry waitForGeometry(const std::string& window, Condition condition)
{
    // Up to 100 polls, 50 ms apart, plus the time each xwininfo call takes; if the condition never
    // holds, the last reading is returned so the caller's checks show the actual values.
    Geometry g;
    for (int i = 0; i < 100; ++i) {
        g = geometryOf(window);
        if (condition(g))
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return g;
}

// A copy of the staged folder, as symbolic links, without one file.
std::string stageWithout(const std::string& missing)
{
    namespace fs = std::filesystem;
    const std::string folder = makeTemporaryFolder("stage");
    for (const auto& entry : fs::recursive_directory_iterator(stage)) {
        const fs::path relative = fs::relative(entry.path(), stage);
        // The skipped file leaves a gap in the copy, while the staged originals are only linked
        // and are never changed.
        if (relative == missing)
            continue;
        if (entry.is_directory())
            fs::create_directories(folder / relative);
        else
            fs::create_symlink(entry.path(), folder / relative);
    }
    return folder;
}

std::size_t positionOf(const std::string& text, const std::string& part)
{
    // A missing part gives npos, the largest size_t, so an ordering check fails only when the
    // earlier part is the one missing.
    return text.find(part);
}

}  // namespace

TEST(ProgramGLTest, OpensItsWindowIgnoresOtherKeysAndQuitsOnEscape)
{
    ChildProcess child = startProcess({viewer}, stage);
    const std::string window = windowOf(child);
    ASSERT_FALSE(window.empty());
    EXPECT_EQ(commandOutput("xdotool getwindowname " + window), "Tovarune\n");
    const Geometry g = geometryOf(window);
    EXPECT_EQ(g.width, 1024);
    EXPECT_EQ(g.height, 768);

    // F2 is left out: the next test shows that it changes the window.
    for (const char* key : {"a", "space", "F1", "F3", "Left", "Return"})
        pressKey(window, key);
    // Gives the viewer time to handle the keys before its state is checked.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_TRUE(stillRunning(child));
    const Geometry after = geometryOf(window);
    EXPECT_EQ(after.width, 1024);
    EXPECT_EQ(after.height, 768);

    pressKey(window, "Escape");
    EXPECT_EQ(waitForExit(child, 20), 0);
}

TEST(ProgramGLTest, F2TwiceReturnsTheWindowTo1024By768At50And50)
{
    ChildProcess child = startProcess({viewer}, stage);
    const std::string window = windowOf(child);
    ASSERT_FALSE(window.empty());
    pressKey(window, "F2");
    // Full screen is recognised by the width leaving 1024.
    const Geometry full = waitForGeometry(window, [](const Geometry& g) { return g.width != 1024; });
    EXPECT_GT(full.width, 1024);  // the screen under test is larger than the window
    pressKey(window, "F2");
    // Waits for both the size and the windowed position of 50, 50 to come back.
    const Geometry back =
        waitForGeometry(window, [](const Geometry& g) { return g.width == 1024 && g.x == 50 && g.y == 50; });
    EXPECT_EQ(back.width, 1024);
    EXPECT_EQ(back.height, 768);
    EXPECT_EQ(back.x, 50);
    EXPECT_EQ(back.y, 50);
    pressKey(window, "Escape");
    EXPECT_EQ(waitForExit(child, 20), 0);
}

TEST(ProgramGLTest, ReportsVersionsShadersAndTexturesInStartUpOrder)
{
    ChildProcess child = startProcess({viewer}, stage);
    const std::string window = windowOf(child);
    ASSERT_FALSE(window.empty());
    pressKey(window, "Escape");
    ASSERT_EQ(waitForExit(child, 20), 0);

    const std::string out = readText(child.stdoutPath);
    const std::string vertexSource = readText(stage + "/vertex.txt");
    const std::string fragmentSource = readText(stage + "/fragment.txt");
    const std::size_t status = positionOf(out, "Status: Using GLEW ");
    const std::size_t glVersion = positionOf(out, "Mesa");
    const std::size_t vertex = positionOf(out, vertexSource + "\n");
    const std::size_t fragment = positionOf(out, fragmentSource + "\n");
    const std::size_t vertexVerdict = positionOf(out, "VertexShader...OK!\n");
    const std::size_t fragmentVerdict = positionOf(out, "FragmentShader...OK!\n");
    const std::size_t link = positionOf(out, "Linking successful!\n");
    const std::size_t texture = positionOf(out, ".png");
    // The GLEW status line must be the very first output.
    EXPECT_EQ(status, 0u) << out;
    EXPECT_LT(status, glVersion);
    EXPECT_LT(glVersion, vertex);
    EXPECT_LT(vertex, fragment);
    EXPECT_LT(fragment, vertexVerdict);
    EXPECT_LT(vertexVerdict, fragmentVerdict);
    EXPECT_LT(fragmentVerdict, link);
    EXPECT_LT(link, texture);
    // Each earlier position was checked to be below this one, so once this is found, all the
    // others were found too.
    EXPECT_NE(texture, std::string::npos);
    // "die not succeed" is the texture loader's failure wording, as the start-up input tests also
    // show.
    EXPECT_EQ(out.find("die not succeed"), std::string::npos) << out;
    EXPECT_EQ(readText(child.stderrPath).find("Error"), std::string::npos);
}

TEST(ProgramGLTest, WithoutTheShadowExtensionItEndsWithStatus1AfterTheGlewLine)
{
    ChildProcess child = startProcess({viewer}, stage, {"MESA_EXTENSION_OVERRIDE=-GL_ARB_shadow"});
    EXPECT_EQ(waitForExit(child, 30), 1);
    const std::string out = readText(child.stdoutPath);
    EXPECT_EQ(out.rfind("Status: Using GLEW ", 0), 0u) << out;
    // The only newline is the last character, so the status line is all that was printed.
    EXPECT_EQ(out.find('\n'), out.size() - 1) << out;  // nothing after the status line
}

TEST(ProgramGLTest, AGlewFailureIsReportedAndEndsWithStatus1)
{
    // Claiming GL 1.0 makes the GLEW set-up fail: the error goes to standard error and nothing is
    // printed to standard output.
    ChildProcess child = startProcess({viewer}, stage, {"MESA_GL_VERSION_OVERRIDE=1.0"});
    EXPECT_EQ(waitForExit(child, 30), 1);  // standard input at its end answers the wait
    EXPECT_EQ(readText(child.stderrPath).rfind("Error: ", 0), 0u) << readText(child.stderrPath);
    EXPECT_EQ(readText(child.stdoutPath), "");
}

TEST(ProgramGLTest, AMissingModelEndsWithItsMessageAndStatus1)
{
    // The white queen is the last model in load order, so every earlier model has loaded before
    // the failure.
    const std::string folder = stageWithout("models/w_queen.3ds");
    ChildProcess child = startProcess({viewer}, folder);
    EXPECT_EQ(waitForExit(child, 30), 1);
    const std::string out = readText(child.stdoutPath);
    const std::string message = "quorvex: Error: Loading 3DS modelf models/w_queen.3ds failed.\n";
    ASSERT_GE(out.size(), message.size()) << out;
    // The model's failure message must end the output.
    EXPECT_EQ(out.substr(out.size() - message.size()), message);
    EXPECT_NE(out.find(".png"), std::string::npos);  // the models before it loaded their textures
}

namespace {

// The window's pixels as the X server shows them, through ffmpeg's screen
// grabber. Without a window manager the window may start just off the
// screen's corner; only its visible part is grabbed.
std::string screenshot(Geometry g)
{
    // Clips a negative origin: at x = -3 with width 1024, 1021 columns are grabbed from x = 0.
    g.width -= std::max(0, -g.x);
    g.height -= std::max(0, -g.y);
    g.x = std::max(0, g.x);
    g.y = std::max(0, g.y);
    // Without DISPLAY the grabber is pointed at ":0".
    const char* display = std::getenv("DISPLAY");
    // rgb24 raw video gives 3 bytes per pixel, width times height times 3 bytes in all.
    return commandOutput("ffmpeg -loglevel error -f x11grab -video_size " + std::to_string(g.width) + "x" +
                         std::to_string(g.height) + " -i '" + std::string(display != nullptr ? display : ":0") +
                         "+" + std::to_string(g.x) + "," + std::to_string(g.y) +
                         "' -frames:v 1 -f rawvideo -pix_fmt rgb24 - 2>/dev/null");
}

}  // namespace

TEST(ProgramGLTest, TheSampleGameIsInMotionInTheStagedFolder)
{
    ChildProcess child = startProcess({viewer}, stage);
    const std::string window = windowOf(child);
    ASSERT_FALSE(window.empty());
    const Geometry g = geometryOf(window);
    std::this_thread::sleep_for(std::chrono::seconds(1));
    const std::string first = screenshot(g);
    // Allows a two-pixel margin on each axis: for 1024 by 768 the shot must exceed 1022 * 766 * 3
    // = 2,348,556 bytes.
    ASSERT_GT(first.size(), static_cast<std::size_t>(g.width - 2) * (g.height - 2) * 3);
    // Shots until the picture has moved on, not one after a fixed wait: a
    // loaded machine draws late, an idle one early.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    std::size_t differing = 0;
    // The picture has moved on when more than a tenth of the pixels differ; for 1024 by 768 that
    // is more than 78,643 of 786,432.
    while (differing <= first.size() / 3 / 10 && std::chrono::steady_clock::now() < deadline) {
        const std::string second = screenshot(g);
        // The comparison below walks both buffers in step, so they must be the same size.
        ASSERT_EQ(second.size(), first.size());
        differing = 0;
        for (std::size_t i = 0; i < first.size(); i += 3)
            differing += first.compare(i, 3, second, i, 3) != 0;
    }
    EXPECT_GT(differing, first.size() / 3 / 10);  // the camera turns and the first mover walks
    EXPECT_TRUE(stillRunning(child));
    pressKey(window, "Escape");
    EXPECT_EQ(waitForExit(child, 20), 0);
}
