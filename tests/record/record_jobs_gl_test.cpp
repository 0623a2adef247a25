/*
 * Runs the recorder binary as a child process and checks that a recording split among jobs with
 * --jobs matches one made by a single process. The PNG frames must be identical byte for byte, and
 * a joined .mp4 must have the same frame count with its moov box before mdat. Progress bars must
 * not overwrite one another on a terminal, and nothing may be left behind when the recorder is
 * stopped or killed. Most cases use clip, which records 10 s at 10 ticks a second, 100 frames at
 * 160x120. One case also draws the replay in this process to compare a part's first frame, and
 * another counts opens of the opening table through inotify.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <filesystem>
#include <map>
#include <set>
#include <thread>

#include "app/frame_capture.h"
#include "render/render_frame.h"
#include "replay/replay_run.h"
#include "tests/support/child_process.h"
#include "tests/support/recorder_run.h"
#include "tools/record/window_takeover.h"

// Recordings split among processes must be the recording made by one.

namespace fs = std::filesystem;

namespace {

const std::string twoMoves = "e2 e4\nd7 d5\n";
// RATE, WIDTH and HEIGHT match clip's --rate and --size, so frames drawn in this process compare
// with the recorded ones.
constexpr float RATE = 10;
constexpr int WIDTH = 160;
constexpr int HEIGHT = 120;

std::vector<std::string> clip(const std::vector<std::string>& arguments)
{
    // Ten seconds at 10 ticks a second gives the 100 frames counted below; callers' arguments are
    // appended after these.
    std::vector<std::string> all = {"--rate", "10", "--size", "160x120", "--end", "10"};
    all.insert(all.end(), arguments.begin(), arguments.end());
    return all;
}

std::string frameFile(int k)
{
    char name[32];
    // Zero-padded to five digits, so frame 34 is frame-00034.png.
    std::snprintf(name, sizeof name, "frame-%05d.png", k);
    return name;
}

std::string probe(const std::string& path)
{
    // -count_frames decodes the stream so that nb_read_frames is a real count. default=nw=1 prints
    // bare key=value lines, which the tests compare as whole strings.
    return commandOutput("ffprobe -v error -count_frames -show_entries "
                         "stream=codec_name,width,height,nb_read_frames -of default=nw=1 '" +
                         path + "'");
}

// Where the top-level MP4 boxes start, by their type.
std::map<std::string, std::size_t> boxOffsets(const std::string& bytes)
{
    // Each box starts with a 32-bit big-endian size and a four-byte type. Only the first offset of
    // each type is kept, since emplace leaves an existing key alone.
    std::map<std::string, std::size_t> offsets;
    std::size_t at = 0;
    while (at + 8 <= bytes.size()) {
        const auto byte = [&](std::size_t i) { return static_cast<std::size_t>(static_cast<unsigned char>(bytes[i])); };
        const std::size_t size = byte(at) << 24 | byte(at + 1) << 16 | byte(at + 2) << 8 | byte(at + 3);
        offsets.emplace(bytes.substr(at + 4, 4), at);
        // A size below 8 ends the walk. In MP4 a size of 0 means the box runs to the end of the
        // file and 1 means a 64-bit size follows; this walk reads neither, and stepping by 0 would
        // never finish.
        if (size < 8)
            break;
        at += size;
    }
    return offsets;
}

}  // namespace

TEST(RecordJobsGLTest, ThreeJobsWriteTheFramesOfOne)
{
    const std::string folder = makeReplayFolder(twoMoves);
    const RecorderRun one = runRecorder(clip({"-o", "one/"}), folder);
    ASSERT_EQ(one.status, 0) << one.err;
    const RecorderRun three = runRecorder(clip({"--jobs", "3", "-o", "three/"}), folder);
    ASSERT_EQ(three.status, 0) << three.err;
    // The recorder prints the absolute, normalised output folder and a newline on standard output.
    EXPECT_EQ(three.out, fs::absolute(folder + "/three").lexically_normal().string() + "\n");

    // 100 frames, from 10 s at 10 ticks a second.
    ASSERT_EQ(folderEntries(folder + "/one").size(), 100u);
    EXPECT_EQ(folderEntries(folder + "/three"), folderEntries(folder + "/one"));
    for (int k = 0; k < 100; ++k)
        EXPECT_EQ(readText(folder + "/three/" + frameFile(k)), readText(folder + "/one/" + frameFile(k)))
            << "frame " << k;

    // The parts start at frames 34 and 67, both while a pawn is on its way,
    // and each part's first frame is the viewer's picture of that tick.
    ASSERT_EQ(chdir(folder.c_str()), 0);
    static char name[] = "tovarune";
    static char* argv[] = {name, nullptr};
    // Started with one argument, the program name, from inside the replay folder after the chdir
    // above.
    Scene& scene = startInProcess(1, argv);
    ASSERT_TRUE(prepareRecordingWindow(scene, WIDTH, HEIGHT));
    drawFirstFrame(scene);
    int tick = 0;
    // 100 frames in three parts start at 0, 34 and 67. Advancing by start − tick moves the replay
    // 34 ticks and then 33 more, landing on each part's first tick.
    for (int start : {34, 67}) {
        advanceReplay(scene, RATE, start - tick);
        tick = start;
        bool moving = false;
        // At least one piece on either side must be mid-move, so the comparison covers a part that
        // begins during a move.
        for (const auto* side : {&scene.whitePieces, &scene.blackPieces})
            for (const Piece* piece : *side)
                moving = moving || piece->moving;
        EXPECT_TRUE(moving) << "no move under way at frame " << start;
        // Drawn without the overlay layer, read back at the window's size, and compared with the
        // recorded PNG's RGB.
        renderFrameWithout(scene, "overlay");
        const Image expected = readBackBuffer(scene.windowWidth, scene.windowHeight);
        const Image recorded = decodePng(folder + "/three/" + frameFile(start), WIDTH, HEIGHT);
        EXPECT_TRUE(recorded.rgb == expected.rgb) << "frame " << start << " differs from the in-process frame";
    }
}

TEST(RecordJobsGLTest, TwoJobsJoinIntoOneMp4WithItsIndexInFront)
{
    const std::string folder = makeReplayFolder(twoMoves);
    // Listed before either run so that the end can show only the two videos were added.
    const std::set<std::string> before = folderEntries(folder);
    const RecorderRun one = runRecorder(clip({"-o", "one.mp4"}), folder);
    ASSERT_EQ(one.status, 0) << one.err;
    const RecorderRun two = runRecorder(clip({"-j", "2", "-o", "two.mp4"}), folder);
    ASSERT_EQ(two.status, 0) << two.err;

    // Both files must decode to 100 H.264 frames at 160x120.
    const std::string expected = "codec_name=h264\nwidth=160\nheight=120\nnb_read_frames=100\n";
    EXPECT_EQ(probe(folder + "/one.mp4"), expected);
    EXPECT_EQ(probe(folder + "/two.mp4"), expected);
    const std::map<std::string, std::size_t> boxes = boxOffsets(readText(folder + "/two.mp4"));
    ASSERT_TRUE(boxes.contains("moov") && boxes.contains("mdat"));
    // The moov box holding the index must come before the mdat data.
    EXPECT_LT(boxes.at("moov"), boxes.at("mdat"));
    // No part or list left beside it.
    std::set<std::string> after = before;
    after.insert({"one.mp4", "two.mp4"});
    EXPECT_EQ(folderEntries(folder), after);
}

TEST(RecordJobsGLTest, JobsOnATerminalDrawNoBarsOverOneAnother)
{
    const std::string folder = makeReplayFolder(twoMoves);
    // script(1) gives the recorder and its jobs a terminal for standard error.
    const std::string terminal =
        commandOutput("cd '" + folder + "' && script -qec '" + recorderPath +
                      " --rate 10 --size 160x120 --end 3 -j 2 -o frames/' /dev/null");
    // A carriage return followed by '[' would be a bar redrawn over another on the terminal; none
    // may appear, yet the output folder's path must still be printed.
    EXPECT_EQ(terminal.find('\r' + std::string("[")), std::string::npos) << terminal;
    EXPECT_NE(terminal.find(fs::absolute(folder + "/frames").lexically_normal().string()), std::string::npos)
        << terminal;
    // 3 s at 10 ticks a second gives 30 frames.
    EXPECT_EQ(folderEntries(folder + "/frames").size(), 30u);
}

TEST(RecordJobsGLTest, AStopEndsEveryJobAndLeavesNoPart)
{
    const std::string folder = makeReplayFolder(twoMoves);
    const std::set<std::string> before = folderEntries(folder);
    // No --end and a larger size, so the recording runs long enough to be stopped partway.
    std::vector<std::string> argv = {recorderPath, "--rate", "10", "--size", "320x240", "-j", "2", "-o", "out.mp4"};
    ChildProcess child = startProcess(argv, folder);
    // Stopped once a part has frames in it.
    bool started = false;
    // Polls up to 3000 times at 20 ms, about a minute, for a non-empty file inside a folder ending
    // in .parts, and stops early if the recorder exits.
    for (int i = 0; i < 3000 && !started && stillRunning(child); ++i) {
        for (const std::string& entry : folderEntries(folder))
            if (entry.ends_with(".parts"))
                for (const std::string& part : folderEntries(folder + "/" + entry))
                    started = started || fs::file_size(folder + "/" + entry + "/" + part) > 0;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_TRUE(started) << readText(child.stderrPath);
    kill(child.pid, SIGTERM);
    // The expected status is 128 plus the signal number, 143 for SIGTERM on Linux.
    EXPECT_EQ(waitForExit(child, 60), 128 + SIGTERM);
    EXPECT_NE(readText(child.stderrPath).find("tovarune-record: stopped by SIGTERM; nothing written to"),
              std::string::npos);
    // The listing must match the one taken before the run: no .parts folder and no partial
    // out.mp4.
    EXPECT_EQ(folderEntries(folder), before);
    // The [-] matches a job's command line with --frames FIRST-LAST and an output under the
    // folder. It does not match a command line holding the pattern itself, such as a shell running
    // this pgrep.
    EXPECT_EQ(commandOutput("pgrep -f '[-]-frames [0-9]*-[0-9]* -o " + folder + "/'"), "") << "a job outlived the recorder";
}

TEST(RecordJobsGLTest, JobsDieWithARecorderKilledOutright)
{
    const std::string folder = makeReplayFolder(twoMoves);
    const std::set<std::string> before = folderEntries(folder);
    const std::string jobs = "pgrep -f '[-]-frames [0-9]*-[0-9]* -o " + folder + "/'";
    ChildProcess child =
        startProcess({recorderPath, "--rate", "10", "--size", "320x240", "-j", "2", "-o", "out.mp4"}, folder);
    bool started = false;
    for (int i = 0; i < 3000 && !started && stillRunning(child); ++i) {
        // This time the wait is for the jobs themselves to appear, since the point is whether they
        // end after SIGKILL gives the recorder no chance to act.
        started = commandOutput(jobs) != "";
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_TRUE(started) << readText(child.stderrPath);
    kill(child.pid, SIGKILL);
    waitForExit(child, 60);
    bool gone = false;
    // Up to 1500 polls at 20 ms, about 30 s, for every job to exit.
    for (int i = 0; i < 1500 && !gone; ++i) {
        gone = commandOutput(jobs) == "";
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_TRUE(gone) << "a job outlived its recorder: " << commandOutput(jobs);

    // What the killed recorder left is cleared by the next recording to that name.
    const RecorderRun next = runRecorder(clip({"-o", "out.mp4"}), folder);
    ASSERT_EQ(next.status, 0) << next.err;
    std::set<std::string> after = before;
    after.insert("out.mp4");
    // Only out.mp4 is added; no .parts folder or temporary file from the killed run remains.
    EXPECT_EQ(folderEntries(folder), after);
}

TEST(RecordJobsGLTest, AProgramOtherThanTheRecorderCannotMakeAPart)
{
    // The test names itself as the parent, as a shell could with $$: the
    // recorder still writes under a temporary name, so a stop leaves nothing.
    const std::string folder = makeReplayFolder(twoMoves);
    const std::set<std::string> before = folderEntries(folder);
    ChildProcess child = startProcess({recorderPath, "--rate", "10", "--size", "320x240", "-o", "out.mp4"}, folder,
                                      {"TOVARUNE_RECORD_PART_OF=" + std::to_string(getpid())});
    bool started = false;
    // Any entry whose name contains out.mp4 and has bytes counts, so a temporary name built around
    // the output's name is seen.
    for (int i = 0; i < 3000 && !started && stillRunning(child); ++i) {
        for (const std::string& entry : folderEntries(folder))
            started = started || (entry.find("out.mp4") != std::string::npos && fs::file_size(folder + "/" + entry) > 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_TRUE(started) << readText(child.stderrPath);
    kill(child.pid, SIGTERM);
    EXPECT_EQ(waitForExit(child, 60), 128 + SIGTERM) << readText(child.stderrPath);
    // After SIGTERM the listing is back to what it was, so the file written so far was not kept.
    EXPECT_EQ(folderEntries(folder), before);
}

TEST(RecordJobsGLTest, AFramesRangeToTheLargestNumberRunsToTheEnd)
{
    const std::string folder = makeReplayFolder(twoMoves);
    // Appended to a first frame, it makes the range FIRST-9223372036854775807, the largest
    // int64_t.
    const std::string last = "-9223372036854775807";
    const RecorderRun frames = runRecorder(clip({"--frames", "95" + last, "-o", "tail/"}), folder);
    ASSERT_EQ(frames.status, 0) << frames.err;
    EXPECT_EQ(folderEntries(folder + "/tail"),
              (std::set<std::string>{frameFile(95), frameFile(96), frameFile(97), frameFile(98), frameFile(99)}));
    const RecorderRun video = runRecorder(clip({"--frames", "90" + last, "-o", "tail.mp4"}), folder);
    ASSERT_EQ(video.status, 0) << video.err;
    // From 90 the video holds frames 90 to 99, ten of them.
    EXPECT_EQ(probe(folder + "/tail.mp4"), "codec_name=h264\nwidth=160\nheight=120\nnb_read_frames=10\n");
}

// The recorder reads the opening table once and hands the line it found to
// its parts: they draw the title card as one job does without reading the
// table again each.
TEST(RecordJobsGLTest, PartsAreHandedTheOpeningRatherThanReadingTheTable)
{
    const std::string folder = makeReplayFolder("");
    std::ofstream(folder + "/game.pgn") << "[White \"Anna\"]\n[Black \"Bert\"]\n\n1. e4 e5 2. Nf3 d6 *\n";
    const std::string table = folder + "/eco.pgn";
    // The table is copied into the test folder and named through TOVARUNE_ECO_TABLE, so the watch
    // sees only this test's runs opening it.
    fs::copy_file("/usr/share/pgn-extract/eco.pgn", table);
    // Non-blocking, so a read on an empty queue returns at once instead of waiting.
    const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    // Closes are watched too: inotify merges an event with the same one
    // queued just before it, which would hide a second open after a first.
    ASSERT_GE(inotify_add_watch(watch, table.c_str(), IN_OPEN | IN_CLOSE_NOWRITE), 0);
    // Drains every queued event and counts the opens; read returns -1 once the queue is empty,
    // which ends the loop. Each event takes sizeof(inotify_event) plus its name length, which is
    // how at steps to the next one. The buffer is aligned for inotify_event so the cast reads an
    // aligned struct.
    const auto opened = [&] {
        int opens = 0;
        alignas(inotify_event) char events[4096];
        for (ssize_t length; (length = read(watch, events, sizeof events)) > 0;)
            for (ssize_t at = 0; at < length;) {
                const auto* event = reinterpret_cast<const inotify_event*>(events + at);
                opens += (event->mask & IN_OPEN) != 0 ? 1 : 0;
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        return opens;
    };
    const std::vector<std::string> environment = {"TOVARUNE_ECO_TABLE=" + table};
    const std::vector<std::string> clip = {"game.pgn", "--rate", "10", "--size", "320x240"};
    std::vector<std::string> one = clip;
    one.insert(one.end(), {"-o", "one/"});
    const RecorderRun single = runRecorder(one, folder, environment);
    ASSERT_EQ(single.status, 0) << single.err;
    // One open for the single run; draining the queue starts the count afresh for the next run.
    EXPECT_EQ(opened(), 1);
    std::vector<std::string> three = clip;
    three.insert(three.end(), {"--jobs", "3", "-o", "three/"});
    const RecorderRun parts = runRecorder(three, folder, environment);
    ASSERT_EQ(parts.status, 0) << parts.err;
    // Three jobs together must still add only one open.
    EXPECT_EQ(opened(), 1) << "the parts read the table again";
    close(watch);
    const std::set<std::string> frames = folderEntries(folder + "/one");
    // A real recording must exist before the two folders are compared frame by frame.
    ASSERT_GT(frames.size(), 30u);
    EXPECT_EQ(folderEntries(folder + "/three"), frames);
    for (const std::string& frame : frames)
        EXPECT_EQ(readText(folder + "/three/" + frame), readText(folder + "/one/" + frame)) << frame;
}
