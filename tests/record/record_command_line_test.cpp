/*
 * Checks the recorder's refusals and early exits, each run with an empty DISPLAY so that any run
 * reaching the viewer would fail on the display instead. Each test builds a fresh folder with
 * makeReplayFolder and runs the recorder in it, through runRecorder or, where a signal or a
 * wrapper program is needed, startProcess. It then checks the exit status, the exact standard
 * output and error text, and that the folder's entries are the same as before the run. The case
 * tables pair each request with the status and the one-line message it must give.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "tests/support/child_process.h"
#include "tests/support/recorder_run.h"

// Requests the recorder must refuse before it opens a window. The runs have
// no display at all: a run that got as far as GL would fail differently.

namespace {

const std::string noDisplay = "DISPLAY=";

}  // namespace

TEST(RecordCommandLineTest, HelpDescribesTheOptionsAndTheOutputRule)
{
    const RecorderRun run = runRecorder({"--help"}, makeReplayFolder(""), {noDisplay});
    EXPECT_EQ(run.status, 0);
    // Each fragment must appear somewhere in the help text; streaming `part` names the fragment
    // that is missing when the check fails.
    for (const char* part : {"-o, --output PATH", "--rate N", "--size WxH", "--start SECONDS", "--end SECONDS",
                             "--still SECONDS OUT.png", ".mp4", "frame-00000.png", "ending in /"})
        EXPECT_NE(run.out.find(part), std::string::npos) << part;
    // Help goes only to standard output, so standard error stays empty.
    EXPECT_EQ(run.err, "");
}

TEST(RecordCommandLineTest, VersionPrintsTheNameAndTheProjectsVersion)
{
    const RecorderRun run = runRecorder({"--version"}, makeReplayFolder(""), {noDisplay});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "tovarune-record 0.9.0\n");
    EXPECT_EQ(run.err, "");
}

TEST(RecordCommandLineTest, HelpToAFullOutputIsReported)
{
    const std::string folder = makeReplayFolder("");
    const std::string command = "cd '" + folder + "' && DISPLAY= '" + recorderPath + "' --help >/dev/full 2>err.txt";
    const int status = std::system(command.c_str());
    // std::system returns a wait status; a run killed by a signal maps to -1, so only a normal
    // exit with status 1 passes.
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 1);
    EXPECT_EQ(readText(folder + "/err.txt"), "tovarune-record: cannot write to standard output\n");
}

TEST(RecordCommandLineTest, BadRequestsEndWithOneLineAndLeaveNothingBehind)
{
    struct Case {
        std::vector<std::string> arguments;
        std::vector<std::string> environment;
        int status;
        std::string message;
    };
    // Messages about an option's form end with the seeHelp pointer; messages about files, tools or
    // the game end with a bare newline.
    const std::string tool = "tovarune-record: ";
    const std::string seeHelp = " (see tovarune-record --help)\n";
    // Each case runs after "--rate 10", yet the rate messages quote the case's own value, so the
    // later --rate is the one checked. The --start and --frames lengths follow from the replay:
    // 7.2 seconds at 10 ticks a second is 72 frames, numbered 0 to 71, so 60 seconds and frame 72
    // both lie past the end.
    const Case cases[] = {
        {{"--rate", "0"}, {}, 2,
         tool + "--rate wants a number of ticks per second above 0 and at most 1000, not '0'" + seeHelp},
        {{"--rate", "-10"}, {}, 2,
         tool + "--rate wants a number of ticks per second above 0 and at most 1000, not '-10'" + seeHelp},
        {{"--rate", "fast"}, {}, 2,
         tool + "--rate wants a number of ticks per second above 0 and at most 1000, not 'fast'" + seeHelp},
        {{"--rate", "1e-50"}, {}, 2,
         tool + "--rate wants a number of ticks per second above 0 and at most 1000, not '1e-50'" + seeHelp},
        {{"--size", "640by360"}, {}, 2, tool + "--size wants WIDTHxHEIGHT with each side 16 to 8192 pixels, such as 640x360, not '640by360'" +
             seeHelp},
        {{"--size", "0x0"}, {}, 2, tool + "--size wants WIDTHxHEIGHT with each side 16 to 8192 pixels, such as 640x360, not '0x0'" + seeHelp},
        {{"--size", "321x240", "-o", "odd.mp4"}, {}, 2,
         tool + "--size 321x240: an .mp4 video needs an even width and height\n"},
        {{"-o", "replay.avi"}, {}, 2,
         tool + "cannot write replay.avi: unknown output type '.avi'; use .mp4 for a video, .gif for an "
                "animation or a folder name for PNG frames\n"},
        {{"--still", "1", "still.jpg"}, {}, 2,
         tool + "cannot write still.jpg: --still writes a PNG file, its name ending in .png\n"},
        {{"-o", "missing/replay.mp4"}, {}, 1, tool + "cannot write missing/replay.mp4: No such file or directory\n"},
        {{"-o", "missing/frames/"}, {}, 1, tool + "cannot write missing/frames/: No such file or directory\n"},
        {{"-o", "gameplan.txt/replay.mp4"}, {}, 1, tool + "cannot write gameplan.txt/replay.mp4: Not a directory\n"},
        {{"-o", "models"}, {}, 1, tool + "cannot write models: the folder is not empty\n"},
        {{"--still", "1", "missing/still.png"}, {}, 1,
         tool + "cannot write missing/still.png: No such file or directory\n"},
        {{"-o", "replay.mp4"}, {"PATH=/nonexistent"}, 1,
         tool + "ffmpeg was not found on PATH; it encodes .mp4 and .gif output (a folder name records PNG frames)\n"},
        {{"--start", "60", "-o", "replay.mp4"}, {}, 1,
         tool + "--start is at or after the end of the recording, 7.2 seconds\n"},
        {{"--jobs", "2", "--still", "1", "still.png"}, {}, 2,
         tool + "--still writes one picture; it does not go with --jobs or --frames" + seeHelp},
        {{"--jobs", "2", "-o", "replay.gif"}, {}, 2,
         tool + "--jobs splits .mp4 and PNG-frame recordings; a GIF's palette is made from all its frames\n"},
        {{"--frames", "72-80", "-o", "replay.mp4"}, {}, 1,
         tool + "--frames 72-80: the recording has 72 frames, 0 to 71\n"},
        // Only a parent recorder can make a part that writes in place.
        {{"--frames", "0-9", "--in-place", "-o", "frames/"}, {}, 2,
         tool + "unknown option '--in-place'" + seeHelp},
    };
    // A new folder per case keeps one case's leftovers from changing the next case's result.
    for (const Case& c : cases) {
        // One pawn move: 52 ticks at 10 per second (see the replay length
        // tests) and the 2 second tail make 7.2 seconds.
        const std::string folder = makeReplayFolder("e2 e4\n");
        const std::set<std::string> before = folderEntries(folder);
        std::vector<std::string> arguments = {"--rate", "10"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        // The case's own entries come first, such as PATH=/nonexistent, which hides ffmpeg; an
        // empty DISPLAY is added to every run.
        std::vector<std::string> environment = c.environment;
        environment.push_back(noDisplay);
        const RecorderRun run = runRecorder(arguments, folder, environment);
        // Labels a failure by the first and last argument, for example "-o replay.avi"; every case
        // here has at least one argument.
        const std::string what = c.arguments.front() + " " + c.arguments.back();
        EXPECT_EQ(run.status, c.status) << what;
        EXPECT_EQ(run.err, c.message) << what;
        EXPECT_EQ(run.out, "") << what;
        // Nothing may be created by a refused run: no output file, no frame folder, no temporary
        // file.
        EXPECT_EQ(folderEntries(folder), before) << what;
    }
}

TEST(RecordCommandLineTest, StandardOutputIsNoRecording)
{
    const std::string folder = makeReplayFolder("e2 e4\n");
    const std::set<std::string> before = folderEntries(folder);
    const RecorderRun run = runRecorder({"-o", "-"}, folder, {noDisplay});
    EXPECT_EQ(run.status, 2);
    // Only the leading 57 characters are fixed, so the rest of the explanation can change without
    // breaking the test.
    EXPECT_EQ(run.err.substr(0, 57), "tovarune-record: cannot write -: a recording goes to a fi") << run.err;
    EXPECT_EQ(run.out, "");
    // "-" must not be taken as a folder name to create.
    EXPECT_EQ(folderEntries(folder), before) << "no folder named -";
}

// A game that cannot be recorded as asked is refused with the converter's
// or the planner's one line, before anything is written.
TEST(RecordCommandLineTest, GamesThatCannotBeRecordedAsAskedAreRefused)
{
    struct Case {
        std::vector<std::string> arguments;
        int status;
        std::string message;
    };
    const std::string tool = "tovarune-record: ";
    // Every case runs with "-o game.mp4" appended and without gameplan.txt, so the case with no
    // arguments reports the missing move script.
    const Case cases[] = {
        {{"illegal.pgn"}, 1, tool + "illegal.pgn: game 1, move 2 (white) \"Ke3\": illegal move"},
        {{"three.pgn", "--game", "2"}, 1, tool + "game 2 not found: three.pgn holds 1 game\n"},
        {{"three.pgn", "--from-move", "9"}, 2, tool + "--from-move 9: the game has 3 moves\n"},
        {{"three.pgn", "--to-move", "4"}, 2, tool + "--to-move 4: the game has 3 moves\n"},
        {{"late.pgn", "--from-move", "10"}, 2, tool + "--from-move 10: the game has moves 50 to 52\n"},
        {{"late.pgn", "--to-move", "53"}, 2, tool + "--to-move 53: the game has moves 50 to 52\n"},
        {{"late.pgn", "--to-move", "53", "--speed", "1"}, 2, tool + "--to-move 53: the game has moves 50 to 52\n"},
        {{"lone.pgn", "--from-move", "1"}, 2, tool + "--from-move 1: the game has only move 50\n"},
        {{"three.pgn", "--from-move", "3", "--to-move", "2"}, 2,
         tool + "--to-move 2 comes before --from-move 3 (see tovarune-record --help)\n"},
        {{"three.pgn", "--speed", "32"}, 2,
         tool + "--speed wants a number from 0.25 to 16 (replay seconds per video second), not '32' (see "
                "tovarune-record --help)\n"},
        {{"three.pgn", "--camera", "above"}, 2,
         tool + "--camera wants orbit, white, black or auto, not 'above' (see tovarune-record --help)\n"},
        {{}, 1,
         tool + "no move script: gameplan.txt: No such file or directory (give a PGN game or a move script, or "
                "--allow-empty to record the starting position)\n"},
        {{"missing.pgn"}, 1, tool + "cannot read missing.pgn: No such file or directory\n"},
        {{"/dev/stdin", "--jobs", "2"}, 2,
         tool + "--jobs reads the game in each job: give it as a file, not /dev/stdin, which can be read only once\n"},
        {{"fifo", "--jobs", "2"}, 2,
         tool + "--jobs reads the game in each job: give it as a file, not fifo, which can be read only once\n"},
        {{"big.txt", "--game", "2"}, 1, tool + "big.txt"},
        {{"three.pgn", "--data", "missing"}, 1,
         tool + "cannot enter the data folder missing: No such file or directory\n"},
        {{"long.txt", "--from-move", "9000"}, 2,
         tool + "--from-move 9000: the replay stops at its limit of 24 hours, in move "},
    };
    for (const Case& c : cases) {
        const std::string folder = makeReplayFolder("");
        // Removing the folder's default script gives the case with no arguments nothing to fall
        // back on.
        std::filesystem::remove(folder + "/gameplan.txt");
        std::ofstream(folder + "/illegal.pgn") << "1. e4 e5 2. Ke3 *\n";
        std::ofstream(folder + "/three.pgn") << "1. e4 e5 2. Nf3 Nc6 3. Bb5 a6 *\n";
        // The FEN starts the game at move 50, so late.pgn holds moves 50 to 52 and lone.pgn only
        // move 50.
        const std::string late = "[FEN \"4k3/8/8/8/8/8/8/4K2R w K - 0 50\"]\n\n";
        std::ofstream(folder + "/late.pgn") << late << "50. Kd1 Kd7 51. Kc1 Kc7 52. Kb1 *\n";
        std::ofstream(folder + "/lone.pgn") << late << "50. Kd1 *\n";
        // The second game holds one 70,000-character token; only the leading "big.txt" of the
        // message is checked.
        std::ofstream(folder + "/big.txt") << "1. e4 e5 *\n\n1. " << std::string(70000, 'a') << " *\n";
        std::ofstream long_(folder + "/long.txt");
        // 5,000 rounds of four knight moves make 20,000 script lines, enough that the expected
        // message has the replay stop at its 24-hour limit before move 9000.
        for (int move = 0; move < 5000; ++move)
            long_ << "g1 f3\ng8 f6\nf3 g1\nf6 g8\n";
        long_.close();
        // No process ever writes to this FIFO, and opening it for reading would block, so the
        // --jobs case must be refused without reading the game.
        mkfifo((folder + "/fifo").c_str(), 0600);
        // The snapshot is taken after the fixtures are written, so only the recorder's own
        // leftovers would change it.
        const std::set<std::string> before = folderEntries(folder);
        std::vector<std::string> arguments = c.arguments;
        arguments.insert(arguments.end(), {"-o", "game.mp4"});
        const RecorderRun run = runRecorder(arguments, folder, {noDisplay});
        // An empty argument list gets its own label because front() on an empty vector is
        // undefined.
        const std::string what = c.arguments.empty() ? "no game" : c.arguments.front() + " " + c.arguments.back();
        EXPECT_EQ(run.status, c.status) << what;
        // A prefix comparison, because some expected messages (illegal.pgn, big.txt, long.txt) are
        // only the leading part of the line.
        EXPECT_EQ(run.err.substr(0, c.message.size()), c.message) << what;
        // Exactly one newline: the whole refusal is a single line.
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << what << ": " << run.err;
        EXPECT_EQ(folderEntries(folder), before) << what;
    }
}

TEST(RecordCommandLineTest, AFolderWithoutWritePermissionIsRefused)
{
    // Permissions do not bind the superuser: as root the recorder runs as
    // "nobody", in a folder that user may enter.
    std::vector<std::string> argv;
    // A root run would pass the permission check, so the recorder is run as user and group 65534
    // through setpriv, or the test is skipped.
    if (geteuid() == 0) {
        if (access("/usr/bin/setpriv", X_OK) != 0)
            GTEST_SKIP() << "running as root without setpriv to drop privileges";
        argv = {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", recorderPath};
    } else {
        argv = {recorderPath};
    }
    const std::string folder = makeReplayFolder("e2 e4\n");
    // The dropped user must be able to enter the folder to reach "locked".
    chmod(folder.c_str(), 0777);
    std::filesystem::create_directory(folder + "/locked");
    // The folder stays readable and enterable but not writable, so both a file and a subfolder
    // inside it must fail with EACCES.
    chmod((folder + "/locked").c_str(), 0555);
    for (const std::string output : {"locked/replay.mp4", "locked/frames/"}) {
        std::vector<std::string> arguments = argv;
        arguments.insert(arguments.end(), {"-o", output});
        // startProcess takes a full argv, which lets setpriv lead it.
        ChildProcess child = startProcess(arguments, folder, {noDisplay});
        EXPECT_EQ(waitForExit(child, 60), 1);
        EXPECT_EQ(readText(child.stderrPath), "tovarune-record: cannot write " + output + ": Permission denied\n");
        // No partial file or frame folder may appear inside the locked folder.
        EXPECT_TRUE(folderEntries(folder + "/locked").empty());
    }
}

TEST(RecordCommandLineTest, AStartUpThatFailsLeavesNoTemporaryOutput)
{
    // Without a display GLUT ends the process from inside the viewer's
    // start-up, after the output was reserved.
    for (const std::string output : {"replay.mp4", "frames/", "still.png"}) {
        const std::string folder = makeReplayFolder("e2 e4\n");
        const std::set<std::string> before = folderEntries(folder);
        // A still is requested with "--still 1 PATH"; the other outputs go through -o.
        const RecorderRun run =
            runRecorder(output == "still.png" ? std::vector<std::string>{"--still", "1", output}
                                              : std::vector<std::string>{"-o", output},
                        folder, {noDisplay});
        EXPECT_EQ(run.status, 1) << output;
        EXPECT_NE(run.err.find("failed to open display"), std::string::npos) << run.err;
        // The output reserved before start-up must be removed even though GLUT ends the process.
        EXPECT_EQ(folderEntries(folder), before) << output;
    }
}

TEST(RecordCommandLineTest, AStopWhileTheReplayIsTimedEndsTheRunAtOnce)
{
    // A pawn sent to a far-off row, timed at the top rate and a quarter
    // speed: minutes of replay before the first frame.
    const std::string folder = makeReplayFolder("a2 a99999\n");
    const std::set<std::string> before = folderEntries(folder);
    ChildProcess child =
        startProcess({recorderPath, "--rate", "1000", "--speed", "0.25", "-o", "out.mp4"}, folder, {noDisplay});
    // A SIGINT sent before the handler exists would take the default action and end the process
    // with no message, so the test waits for the handler first.
    ASSERT_TRUE(waitForHandler(child.pid, SIGINT, 60)) << readText(child.stderrPath);
    kill(child.pid, SIGINT);
    // The recorder reports the stop as 128 plus the signal number, the shell's convention for a
    // signal-ended run.
    EXPECT_EQ(waitForExit(child, 60), 128 + SIGINT) << readText(child.stderrPath);
    EXPECT_NE(readText(child.stderrPath).find("tovarune-record: stopped by SIGINT; nothing written to"),
              std::string::npos)
        << readText(child.stderrPath);
    // A stop during timing leaves no output or temporary file behind.
    EXPECT_EQ(folderEntries(folder), before);
}
