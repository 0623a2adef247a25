/*
 * Runs the built player as a child process in the stage folder, with DISPLAY set to empty so that
 * no window can open. Each case checks a refusal that ends the player first. Unreadable or illegal
 * games and a failing engine end it with status 1. Bad command lines end it with status 2 and a
 * single line that points to --help. --help and --version end it with status 0. The run helper
 * reads back what the child wrote to its stderr and stdout files, so each assertion compares whole
 * texts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include <signal.h>

#include "tests/engine/fake_engine.h"
#include "tests/support/child_process.h"

namespace {

// The stage folder is each child's working folder, and the player is the binary under test.
const std::string stage = TOVARUNE_BINARY_DIR "/stage";
const std::string player = TOVARUNE_BINARY_DIR "/tovarune-play";

// No display at all: whatever is refused here is refused before any window.
int run(const std::vector<std::string>& arguments, std::string& err, std::string& out,
        std::vector<std::string> environment = {})
{
    // The binary path is argv[0], followed by the test's arguments.
    std::vector<std::string> argv = {player};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    // Every run gets an empty DISPLAY, so a test that passes shows the refusal came before any
    // window was needed.
    environment.push_back("DISPLAY=");
    ChildProcess child = startProcess(argv, stage, environment);
    // Waits with a limit of 30, and returns the child's exit status.
    const int status = waitForExit(child, 30);
    err = readText(child.stderrPath);
    out = readText(child.stdoutPath);
    return status;
}

}  // namespace

TEST(PlayerCommandLine, RefusesAGameThatDoesNotConvertBeforeAnyWindow)
{
    const std::string pgn = makeTemporaryFolder("play") + "/illegal.pgn";
    // Ke3 on White's second move is illegal, so converting the game must fail. The error must name
    // that move and must not mention the display.
    std::ofstream(pgn) << "[White \"A\"]\n[Black \"B\"]\n\n1. e4 e5 2. Ke3 Nc6 *\n";
    std::string err, out;
    EXPECT_EQ(run({pgn}, err, out), 1);
    // rfind with position 0 only matches at the start, so this checks that the error begins with
    // the program's prefix.
    EXPECT_EQ(err.rfind("tovarune-play: ", 0), 0u) << err;
    EXPECT_NE(err.find("Ke3"), std::string::npos) << err;
    EXPECT_EQ(err.find("display"), std::string::npos) << err;
    EXPECT_EQ(out, "");

    // A path that does not exist also ends with status 1, and the message names the path.
    EXPECT_EQ(run({pgn + ".missing"}, err, out), 1);
    EXPECT_NE(err.find(".missing"), std::string::npos) << err;
}

TEST(PlayerCommandLine, AFolderIsRefusedWithAdviceThePlayerCanFollow)
{
    const std::string folder = makeTemporaryFolder("play");
    std::string err, out;
    EXPECT_EQ(run({folder}, err, out), 1);
    // A folder as input gets the system's error text plus advice to give a game or a move script.
    EXPECT_EQ(err, "tovarune-play: no move script: " + folder +
                       ": Is a directory (give a PGN game or a move script)\n");
    EXPECT_EQ(out, "");
}

TEST(PlayerCommandLine, ABadCommandLineEndsWithStatus2AndHelpWith0)
{
    std::string err, out;
    const std::vector<std::vector<std::string>> bad = {
        {"--bogus"},          {"--game", "zero"}, {"a", "b"},
        {"--move-time", "0"}, {"--pause", "11"},  {"--camera", "top"},
        {"--speed", "2", "--move-time", "1"},
        {"--depth", "5"},     {"--analyse", "--depth", "61"},
        {"--camera", "auto"}, {"--for", "Carlsen"},  // gameplan.txt, a move script, names no one
    };
    for (const std::vector<std::string>& arguments : bad) {
        EXPECT_EQ(run(arguments, err, out), 2) << arguments.front();
        EXPECT_NE(err.find("see tovarune-play --help"), std::string::npos) << err;
        // Exactly one newline means the whole refusal fits on one line.
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    }
    EXPECT_EQ(run({"--pause", "11"}, err, out), 2);
    // The message repeats the refused value in quotes and gives the allowed range, 0 to 10
    // seconds.
    EXPECT_EQ(err, "tovarune-play: --pause wants a number of seconds from 0 to 10, not '11' (see tovarune-play --help)\n");
    EXPECT_EQ(run({"--help"}, err, out), 0);
    EXPECT_EQ(out.rfind("Usage: tovarune-play", 0), 0u) << out;
    EXPECT_EQ(err, "");
    EXPECT_EQ(run({"--version"}, err, out), 0);
    EXPECT_EQ(out, "tovarune-play 0.9.0\n");
    EXPECT_EQ(err, "");
}

// A name that picks neither side is refused before any window, naming the
// game's players.
TEST(PlayerCommandLine, APlayerTheGameDoesNotNameIsRefusedBeforeAnyWindow)
{
    const std::string pgn = makeTemporaryFolder("play") + "/game.pgn";
    std::ofstream(pgn) << "[White \"Polgar, Judit\"]\n[Black \"Polgar, Susan\"]\n\n1. e4 e5 *\n";
    std::string err, out;
    // A name found in neither player tag is refused with status 2, and the message lists both
    // tags.
    EXPECT_EQ(run({pgn, "--for", "Kasparov"}, err, out), 2);
    EXPECT_EQ(err, "tovarune-play: --for 'Kasparov' names neither player of the game (White: Polgar, Judit, "
                   "Black: Polgar, Susan) (see tovarune-play --help)\n");
    // A name that matches both tags is refused too, with its own message.
    EXPECT_EQ(run({pgn, "--for", "Polgar"}, err, out), 2);
    EXPECT_NE(err.find("names both players"), std::string::npos) << err;
    EXPECT_EQ(out, "");
}

// The analysis runs before any window: a move script is refused, and an
// engine that fails ends the player with one line and no engine left.
TEST(PlayerCommandLine, AnAnalysisThatCannotBeHadEndsThePlayerBeforeAnyWindow)
{
    const std::string folder = makeTemporaryFolder("play");
    std::ofstream(folder + "/game.pgn") << "[White \"A\"]\n[Black \"B\"]\n\n1. e4 e5 *\n";
    std::ofstream(folder + "/moves.txt") << "e2 e4\n";
    // A fake engine that dies after the UCI handshake stands in for a failing analysis engine.
    const FakeEngine dying = writeFakeEngine(folder, {}, FakeBehaviour::DiesAfterUci);
    const std::string engine = "--engine=" + dying.program;
    // The cache is pointed into the temporary folder, so runs do not read or fill the user's
    // cache.
    const std::vector<std::string> cache = {"XDG_CACHE_HOME=" + folder + "/cache"};
    std::string err, out;
    EXPECT_EQ(run({folder + "/moves.txt", "--analyse", engine}, err, out, cache), 2);
    EXPECT_EQ(err, "tovarune-play: --analyse needs a PGN game: a move script has no chess moves to evaluate\n");
    // For a move script, the analysis is refused before any engine starts, so the fake engine
    // records no start.
    EXPECT_TRUE(startsOf(dying).empty());

    EXPECT_EQ(run({folder + "/game.pgn", "--analyse", "--engines=1", engine}, err, out, cache), 1);
    EXPECT_EQ(err.rfind("tovarune-play: fake-engine ended ", 0), 0u) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_EQ(err.find("display"), std::string::npos) << err;
    // The engine was started once. kill with signal 0 only probes for the process, so a non-zero
    // result shows the engine no longer runs after the player ends.
    ASSERT_EQ(startsOf(dying).size(), 1u);
    EXPECT_NE(::kill(startsOf(dying)[0], 0), 0) << "the engine is still running";
}
