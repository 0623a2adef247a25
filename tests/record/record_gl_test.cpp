/*
 * These tests run the recorder program on a replay folder built from a short move list and check
 * what it leaves behind: PNG frame folders, single stills, MP4 files read back with ffprobe, and
 * the text on its output and error streams. Pixel checks reopen the viewer in-process in the same
 * folder with startInFolder, step it forward with advanceReplay, and compare recordedFrame's
 * read-back with the decoded PNG. Other tests interrupt the recorder with signals, a full standard
 * output, a lost display, a custom TMPDIR or a FIFO target. Each of those tests then compares the
 * folder listing with the one taken before the run.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <utility>

#include "app/frame_capture.h"
#include "render/render_frame.h"
#include "replay/headless_replay.h"
#include "replay/replay_run.h"
#include "scene/board_geometry.h"
#include "tests/support/child_process.h"
#include "tests/support/recorder_run.h"
#include "tools/record/window_takeover.h"

// Recordings made by tovarune-record, checked against the viewer's own
// in-process frame path in the same folder. llvmpipe renders bit-identically
// run to run, so the same tick must give the same pixels.

namespace fs = std::filesystem;

namespace {

// The replay text, one move per line, shared by most tests.
const std::string twoMoves = "e2 e4\nd7 d5\n";
// Ticks per second, matching the "--rate 10" in small, so frame k is tick k: frame 25 is 2.5 s.
constexpr float RATE = 10;
// WIDTH and HEIGHT must match the "320x240" in small, since PNGs are decoded at this size.
constexpr int WIDTH = 320;
constexpr int HEIGHT = 240;

const std::vector<std::string> small = {"--rate", "10", "--size", "320x240"};

// The rate and size go first, then the test's own arguments in their given order.
std::vector<std::string> withSmall(const std::vector<std::string>& arguments)
{
    std::vector<std::string> all = small;
    all.insert(all.end(), arguments.begin(), arguments.end());
    return all;
}

// The in-process path as the recorder uses it: start-up, the window at the
// frame size, and the first frame drawn and dropped.
Scene& startInFolder(const std::string& folder)
{
    // The recorder reads its data from the replay folder, so the in-process viewer must start
    // there too; EXPECT is used because gtest's ASSERT cannot return from a function that yields a
    // value.
    EXPECT_EQ(chdir(folder.c_str()), 0);
    // Static storage keeps these pointers valid after this function returns.
    static char name[] = "tovarune";
    static char* argv[] = {name, nullptr};
    Scene& scene = startInProcess(1, argv);
    EXPECT_TRUE(prepareRecordingWindow(scene, WIDTH, HEIGHT));
    drawFirstFrame(scene);
    return scene;
}

// A recording leaves the frame-rate read-out out: at a fixed rate it only
// shows the rate.
Image recordedFrame(const Scene& scene)
{
    renderFrameWithout(scene, "overlay");
    return readBackBuffer(scene.windowWidth, scene.windowHeight);
}

std::string frameFile(int k)
{
    char name[32];
    // For example, k = 7 gives "frame-00007.png"; the five-digit padding keeps the names in frame
    // order when sorted.
    std::snprintf(name, sizeof name, "frame-%05d.png", k);
    return name;
}

void expectSamePixels(const Image& recorded, const Image& expected, const std::string& what)
{
    // Sizes are asserted first so that a mismatch stops the test before the buffers are compared.
    ASSERT_EQ(recorded.width, expected.width) << what;
    ASSERT_EQ(recorded.height, expected.height) << what;
    // The whole RGB buffers are compared at once, so any single differing byte fails the check.
    EXPECT_TRUE(recorded.rgb == expected.rgb) << what << " differs from the in-process frame";
}

std::string absolute(const std::string& path)
{
    // The recorder prints the absolute, normalised path of its output, and this builds the same
    // string to compare against.
    return fs::absolute(path).lexically_normal().string();
}

std::string probe(const std::string& path)
{
    // -count_frames decodes the stream so that nb_read_frames is filled in, and nw=1 drops the
    // section wrappers, which leaves one key=value line per field.
    return commandOutput("ffprobe -v error -count_frames -show_entries "
                         "stream=codec_name,width,height,pix_fmt,r_frame_rate,nb_read_frames -of default=nw=1 '" +
                         path + "'");
}

// The recorder's output under its temporary name, once ffmpeg has written
// something: by then frames are flowing.
bool waitForEncodedOutput(const std::string& folder, const ChildProcess& child)
{
    // At most 3000 polls of 20 ms, about 60 s, and the loop stops early once the child has exited.
    for (int i = 0; i < 3000 && stillRunning(child); ++i) {
        for (const std::string& name : folderEntries(folder))
            if (name.starts_with(".out.mp4.") && fs::file_size(folder + "/" + name) > 0)
                return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

}  // namespace

TEST(RecordGLTest, PngFramesCoverTheReplayAndMatchTheInProcessFrames)
{
    const std::string folder = makeReplayFolder(twoMoves);
    const std::set<std::string> before = folderEntries(folder);
    const RecorderRun run = runRecorder(withSmall({"-o", "frames/"}), folder);
    // A non-zero status stops the test before any files are read.
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, absolute(folder + "/frames") + "\n");
    // Standard error is not a terminal here, so it must not carry carriage returns.
    EXPECT_EQ(run.err.find('\r'), std::string::npos) << "a progress bar on a redirected standard error";

    // The replay's own length plus the two seconds showing the final position.
    HeadlessReplay replay(twoMoves);
    // The extra 2 * RATE adds 20 frames after the replay's own ticks, so N ticks of play give
    // frame-00000.png up to the name for N + 19.
    const int frames = static_cast<int>(playToEnd(replay.scene, RATE, 1000000)) + 2 * static_cast<int>(RATE);
    std::set<std::string> expectedNames;
    for (int k = 0; k < frames; ++k)
        expectedNames.insert(frameFile(k));
    EXPECT_EQ(folderEntries(folder + "/frames"), expectedNames);
    // Apart from the new frames folder, the replay folder must be left unchanged.
    std::set<std::string> after = before;
    after.insert("frames");
    EXPECT_EQ(folderEntries(folder), after);

    Scene& scene = startInFolder(folder);
    int tick = 0;
    // advanceReplay only moves forward by k - tick, so these picks must stay in ascending order;
    // they cover the first two frames, mid-move, later play and the last frame.
    for (int k : {0, 1, 25, 60, frames - 1}) {
        advanceReplay(scene, RATE, k - tick);
        tick = k;
        expectSamePixels(decodePng(folder + "/frames/" + frameFile(k), WIDTH, HEIGHT), recordedFrame(scene),
                         "frame " + std::to_string(k));
    }
}

TEST(RecordGLTest, AStillInTheFirstMoveShowsThePawnBetweenItsSquares)
{
    const std::string folder = makeReplayFolder(twoMoves);
    // The pawn is read on tick 1 and moves a tenth of a unit a tick over 4.95.
    const RecorderRun run = runRecorder(withSmall({"--still", "2.5", "mid.png"}), folder);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, absolute(folder + "/mid.png") + "\n");
    const Image still = decodePng(folder + "/mid.png", WIDTH, HEIGHT);

    Scene& scene = startInFolder(folder);
    // 25 ticks at 10 per second is 2.5 s, the time of the still.
    advanceReplay(scene, RATE, 25);
    Piece* pawn = nullptr;
    // If several white pieces match column 'e' and row 4, the last one found is kept.
    for (Piece* piece : scene.whitePieces)
        if (piece->column == 'e' && piece->row == 4)
            pawn = piece;
    ASSERT_NE(pawn, nullptr);
    ASSERT_TRUE(pawn->moving);
    const Vector3 between = pawn->position;
    // The x position must lie more than one unit inside the span from squareCoordinate(1) to
    // squareCoordinate(3), so it is clearly off both squares.
    EXPECT_GT(between.x, squareCoordinate(1) + 1);
    EXPECT_LT(between.x, squareCoordinate(3) - 1);
    expectSamePixels(still, recordedFrame(scene), "the still at 2.5 s");

    // The pawn is then placed on each end of its move and the frame is drawn again; both results
    // must differ from the still, so the still cannot be one of the end positions.
    for (const Vector3& square : {pawn->startPosition, pawn->target}) {
        pawn->position = square;
        EXPECT_FALSE(recordedFrame(scene).rgb == still.rgb) << "the pawn on a square looks like the still";
    }
}

TEST(RecordGLTest, AFrameLargerThanTheStartUpWindowIsDrawnAllOver)
{
    // The viewer's window opens at 1024x768; a drawable left at that size
    // would leave the rows above and the columns beyond it black.
    const std::string folder = makeReplayFolder(twoMoves);
    // No withSmall here, so only the size is set, and the default rate applies.
    const RecorderRun run = runRecorder({"--size", "1200x900", "--still", "3", "large.png"}, folder);
    ASSERT_EQ(run.status, 0) << run.err;
    const Image still = decodePng(folder + "/large.png", 1200, 900);
    ASSERT_EQ(still.width, 1200);
    std::vector<bool> rowDrawn(900), columnDrawn(1200);
    for (int y = 0; y < still.height; ++y)
        for (int x = 0; x < still.width; ++x) {
            const unsigned char* p = still.pixel(x, y);
            // A pixel counts as drawn if any of its channels is non-zero, and a row or column
            // counts as drawn if any of its pixels is.
            const bool drawn = p[0] != 0 || p[1] != 0 || p[2] != 0;
            rowDrawn[y] = rowDrawn[y] || drawn;
            columnDrawn[x] = columnDrawn[x] || drawn;
        }
    EXPECT_EQ(std::count(rowDrawn.begin(), rowDrawn.end(), false), 0) << "black rows";
    EXPECT_EQ(std::count(columnDrawn.begin(), columnDrawn.end(), false), 0) << "black columns";
}

TEST(RecordGLTest, AnMp4HoldsEveryFrameAtTheTickRate)
{
    const std::string folder = makeReplayFolder(twoMoves);
    const std::set<std::string> before = folderEntries(folder);
    // With --end 1.5 at 10 ticks a second the clip holds 15 frames, which is the nb_read_frames
    // expected below.
    const RecorderRun run = runRecorder(withSmall({"--end", "1.5", "-o", "clip.mp4"}), folder);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, absolute(folder + "/clip.mp4") + "\n");
    EXPECT_EQ(probe(folder + "/clip.mp4"),
              "codec_name=h264\nwidth=320\nheight=240\npix_fmt=yuv420p\nr_frame_rate=10/1\nnb_read_frames=15\n");
    std::set<std::string> after = before;
    after.insert("clip.mp4");
    // The finished clip is the only new entry, so no temporary file remains.
    EXPECT_EQ(folderEntries(folder), after);
}

TEST(RecordGLTest, StartAndEndPickTheFramesAndATerminalSeesTheProgress)
{
    const std::string folder = makeReplayFolder(twoMoves);
    // script(1) gives the recorder a terminal for its standard error.
    const std::string terminal = commandOutput("cd '" + folder + "' && script -qec '" + recorderPath +
                                               " --rate 10 --size 320x240 --start 4 --end 4.5 -o window/' /dev/null");
    // --start 4 and --end 4.5 at rate 10 select ticks 40 to 44, which is five frames, so the final
    // progress line shows a full bar of 30 '#' and "5/5 frames".
    EXPECT_NE(terminal.find("\r[" + std::string(30, '#') + "] 5/5 frames, "), std::string::npos) << terminal;
    EXPECT_NE(terminal.find(absolute(folder + "/window")), std::string::npos) << terminal;
    ASSERT_EQ(folderEntries(folder + "/window").size(), 5u);

    Scene& scene = startInFolder(folder);
    // Frame 0 of the window is tick 40; four ticks later, tick 44 is frame 4.
    advanceReplay(scene, RATE, 40);
    expectSamePixels(decodePng(folder + "/window/" + frameFile(0), WIDTH, HEIGHT), recordedFrame(scene),
                     "frame 0 at 4 s");
    advanceReplay(scene, RATE, 4);
    expectSamePixels(decodePng(folder + "/window/" + frameFile(4), WIDTH, HEIGHT), recordedFrame(scene),
                     "frame 4 at 4.4 s");
}

TEST(RecordGLTest, AStopSignalLeavesNothingUnderTheFinalName)
{
    const std::pair<int, std::string> signals[] = {
        {SIGINT, "SIGINT"}, {SIGTERM, "SIGTERM"}, {SIGHUP, "SIGHUP"}, {SIGQUIT, "SIGQUIT"}};
    // Each signal gets a fresh replay folder, so leftovers from one case cannot affect the next.
    for (const auto& [signal, name] : signals) {
        const std::string folder = makeReplayFolder(twoMoves);
        const std::set<std::string> before = folderEntries(folder);
        std::vector<std::string> argv = {recorderPath};
        for (const std::string& argument : withSmall({"-o", "out.mp4"}))
            argv.push_back(argument);
        ChildProcess child = startProcess(argv, folder);
        // The signal is sent only once encoded output exists, so it arrives while frames are being
        // written.
        ASSERT_TRUE(waitForEncodedOutput(folder, child)) << readText(child.stderrPath);
        kill(child.pid, signal);
        // The expected status is 128 plus the signal number; for example, SIGINT (2) gives 130.
        EXPECT_EQ(waitForExit(child, 60), 128 + signal);
        const std::string err = readText(child.stderrPath);
        const std::string message =
            "tovarune-record: stopped by " + name + "; nothing written to " + absolute(folder + "/out.mp4") + "\n";
        ASSERT_GE(err.size(), message.size()) << err;
        // Only the tail is compared, since the recorder may write other text before the closing
        // message.
        EXPECT_EQ(err.substr(err.size() - message.size()), message);
        EXPECT_EQ(readText(child.stdoutPath), "");
        // Comparing with the listing taken before the run also covers the temporary ".out.mp4."
        // file.
        EXPECT_EQ(folderEntries(folder), before) << name;
        // "[f]" keeps the pattern from matching the shell that runs pgrep.
        EXPECT_EQ(commandOutput("pgrep -f '[f]fmpeg.*" + folder + "/'"), "") << "an encoder outlived the recorder";
    }
}

TEST(RecordGLTest, AFullStandardOutputIsReportedAfterTheStill)
{
    const std::string folder = makeReplayFolder(twoMoves);
    std::string command = "cd '" + folder + "' && '" + recorderPath + "'";
    for (const std::string& argument : withSmall({"--still", "1", "still.png"}))
        command += " '" + argument + "'";
    // Writes to /dev/full fail, so printing the still's path fails after the still has been made.
    const int status = std::system((command + " >/dev/full 2>err.txt").c_str());
    // A run ended by a signal maps to -1, so only a normal exit with status 1 passes.
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 1);
    const std::string err = readText(folder + "/err.txt");
    const std::string message = "tovarune-record: cannot write to standard output\n";
    ASSERT_GE(err.size(), message.size()) << err;
    EXPECT_EQ(err.substr(err.size() - message.size()), message);
}

// A video bound for a device is made in $TMPDIR first; the recorder later
// changes into the data folder, so a relative $TMPDIR must not be followed
// from there, and one that is not a folder is refused before anything runs.
struct TemporaryFolderCase {
    std::string tmpdir;
    int status;
    std::string message;
};

class RecordTemporaryFolderGLTest : public testing::TestWithParam<TemporaryFolderCase> {};

TEST_P(RecordTemporaryFolderGLTest, DeviceOutputLeavesNothingBehind)
{
    const TemporaryFolderCase& given = GetParam();
    const std::string data = makeReplayFolder(twoMoves);
    const std::set<std::string> dataBefore = folderEntries(data);
    // The work folder holds an empty "relative" folder and null.mp4, a symbolic link to /dev/null,
    // which serves as the device target; the recorder runs here with --data pointing at the replay
    // folder.
    const std::string work = makeTemporaryFolder("tmpdir");
    std::filesystem::create_directory(work + "/relative");
    std::filesystem::create_symlink("/dev/null", work + "/null.mp4");
    const RecorderRun run = runRecorder({"--data", data, "--rate", "10", "--size", "160x120", "--end", "2", "-o",
                                         "null.mp4"},
                                        work, {"TMPDIR=" + given.tmpdir});
    EXPECT_EQ(run.status, given.status) << run.err;
    EXPECT_NE(run.err.find(given.message), std::string::npos) << run.err;
    // Whatever TMPDIR is given, the work folder must keep exactly its two entries, and "relative"
    // must stay empty.
    EXPECT_EQ(folderEntries(work), (std::set<std::string>{"null.mp4", "relative"}));
    EXPECT_EQ(folderEntries(work + "/relative"), std::set<std::string>{});
    EXPECT_EQ(folderEntries(data), dataBefore);
}

// "." and "relative" must both succeed, while "missing" must fail with status 1 and the quoted
// message.
INSTANTIATE_TEST_SUITE_P(
    TmpDir, RecordTemporaryFolderGLTest,
    testing::Values(TemporaryFolderCase{".", 0, ""}, TemporaryFolderCase{"relative", 0, ""},
                    TemporaryFolderCase{"missing", 1,
                                        "tovarune-record: cannot write null.mp4: the temporary folder missing (TMPDIR) "
                                        "cannot be used: No such file or directory\n"}));

TEST(RecordGLTest, ADisplayLostMidwayLeavesNothing)
{
    // A display of the test's own, to kill while the recorder draws on it.
    std::string xvfb = commandOutput("command -v Xvfb");
    ASSERT_FALSE(xvfb.empty()) << "Xvfb is not installed";
    // Removes the trailing newline from the output of command -v.
    xvfb.pop_back();
    // -displayfd 1 makes Xvfb write its display number, ending with a newline, to standard output;
    // the loop below polls for it for up to about 30 s.
    ChildProcess server =
        startProcess({xvfb, "-displayfd", "1", "-screen", "0", "640x480x24", "-nolisten", "tcp"}, "/");
    std::string display;
    for (int i = 0; i < 1500 && display.empty() && stillRunning(server); ++i) {
        const std::string written = readText(server.stdoutPath);
        // The number counts only once its newline has arrived, so a partly written number is never
        // used.
        if (written.ends_with('\n'))
            display = ":" + written.substr(0, written.size() - 1);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_FALSE(display.empty()) << readText(server.stderrPath);

    const std::string folder = makeReplayFolder(twoMoves + "e4 d5\n");
    const std::set<std::string> before = folderEntries(folder);
    ChildProcess recorder = startProcess({recorderPath, "--rate", "30", "--size", "320x240", "-o", "out.mp4"}, folder,
                                         {"DISPLAY=" + display});
    bool drawing = false;
    // This uses the same test as waitForEncodedOutput: a non-empty temporary output file shows
    // that frames are being drawn on this display.
    for (int i = 0; i < 3000 && !drawing && stillRunning(recorder); ++i) {
        for (const std::string& entry : folderEntries(folder))
            drawing = drawing || (entry.starts_with(".out.mp4.") && std::filesystem::file_size(folder + "/" + entry) > 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_TRUE(drawing) << readText(recorder.stderrPath);
    // SIGKILL gives the server no chance to close its clients cleanly, so the recorder sees the
    // connection drop in the middle of drawing.
    kill(server.pid, SIGKILL);
    waitForExit(server, 60);
    // The recorder has up to 300 s to notice the loss and exit.
    const int status = waitForExit(recorder, 300);
    EXPECT_NE(status, 0);
    EXPECT_EQ(readText(recorder.stdoutPath), "");
    EXPECT_NE(readText(recorder.stderrPath).find("tovarune-record: the connection to the display was lost"),
              std::string::npos)
        << readText(recorder.stderrPath);
    EXPECT_EQ(folderEntries(folder), before);
}

TEST(RecordGLTest, AFifoNamedFromTheWorkingFolderGetsTheVideo)
{
    // Run from a folder other than the data folder, which the viewer enters.
    const std::string data = makeReplayFolder(twoMoves);
    const std::string folder = data + "/work";
    ASSERT_TRUE(fs::create_directory(folder));
    // The reader is started before the recorder because opening a FIFO for writing blocks until a
    // reader has it open.
    ASSERT_EQ(mkfifo((folder + "/live.mp4").c_str(), 0600), 0);
    ChildProcess reader = startProcess({"/bin/sh", "-c", "cat live.mp4 >copy.mp4"}, folder);
    const RecorderRun run = runRecorder(withSmall({"--data", data, "--end", "1", "-o", "live.mp4"}), folder);
    // A recorder that never opened the FIFO leaves the reader waiting: let it go.
    const int unblock = open((folder + "/live.mp4").c_str(), O_WRONLY | O_NONBLOCK);
    if (unblock >= 0)
        close(unblock);
    EXPECT_EQ(waitForExit(reader, 60), 0);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, absolute(folder + "/live.mp4") + "\n");
    // --end 1 at 10 ticks a second gives 10 frames in the copy made by the reader.
    EXPECT_EQ(probe(folder + "/copy.mp4"),
              "codec_name=h264\nwidth=320\nheight=240\npix_fmt=yuv420p\nr_frame_rate=10/1\nnb_read_frames=10\n");
}
