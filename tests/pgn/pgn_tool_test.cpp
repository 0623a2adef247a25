/*
 * Runs the tovarune-pgn converter as a separate process and checks its output, exit status and
 * standard error. The cases cover conversion, listing, --replay, failures, warnings, output
 * targets and signals. The PgnTool fixture gives each test a fresh folder holding a two-game
 * games.pgn. Its run() executes the tool there through the shell, captures both streams to files
 * and deletes them again, so leftovers() sees only what the tool itself created. Parameterized
 * suites reuse the fixture with case tables. Status 1 marks failures at run time and status 2
 * marks a refused command line.
 */
#include "tests/support/child_process.h"
#include "tests/support/output_targets.h"
#include "chess/game_conversion.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>

#include <algorithm>
#include <csignal>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <future>
#include <fstream>
#include <sstream>
#include <ostream>
#include <string>
#include <string_view>
#include <unistd.h>

using namespace tovarune::chess;
namespace fs = std::filesystem;

namespace {

// The first game stops after 2. Nf3 with result "*". The second is the scholar's mate, which ends
// in checkmate.
const std::string twoGames =
    "[Event \"Short\"]\n[White \"Anna\"]\n[Black \"Ben\"]\n[Result \"*\"]\n\n1. e4 e5 2. Nf3 *\n\n"
    "[Event \"Scholar\"]\n[White \"Cleo\"]\n[Black \"Dan\"]\n[Result \"1-0\"]\n\n"
    "1. e4 e5 2. Bc4 Nc6 3. Qh5 Nf6 4. Qxf7# 1-0\n";

struct ToolRun {
    int status = -1;
    std::string out;
    std::string err;
};

std::string readFile(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

void writeFile(const fs::path& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

// Single quotes keep the shell from splitting or expanding the text.
std::string quote(const std::string& text)
{
    return "'" + text + "'";
}

// Runs the converter in a folder of its own, capturing both output streams.
class PgnTool : public testing::Test {
protected:
    void SetUp() override
    {
        // The pid and the test name make the folder unique per process and per test.
        folder = fs::temp_directory_path() /
                 ("tovarune-pgn-" + std::to_string(::getpid()) + "-" +
                  testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears a folder left behind by an earlier run that had the same pid and test name.
        fs::remove_all(folder);
        fs::create_directories(folder);
        writeFile(folder / "games.pgn", twoGames);
    }
    void TearDown() override { fs::remove_all(folder); }

    // launcher goes before the program (e.g. "timeout 20 "). redirect is appended after the
    // captures, e.g. "<games.pgn" to feed standard input.
    ToolRun run(const std::string& arguments, const std::string& redirect = "", const std::string& launcher = "")
    {
        const std::string command = "cd " + quote(folder.string()) + " && " + launcher +
                                    quote(TOVARUNE_PGN_TOOL) + " " +
                                    arguments + " >out.txt 2>err.txt " + redirect;
        const int raw = std::system(command.c_str());
        ToolRun result;
        result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        result.out = readFile(folder / "out.txt");
        result.err = readFile(folder / "err.txt");
        // The capture files are removed, so leftovers() lists only files the tool wrote.
        fs::remove(folder / "out.txt");
        fs::remove(folder / "err.txt");
        return result;
    }

    // Files the converter left in the folder, apart from the input.
    std::vector<std::string> leftovers() const
    {
        std::vector<std::string> names;
        // Directory order is not sorted, so callers compare only with lists of zero or one name.
        for (const fs::directory_entry& entry : fs::directory_iterator(folder))
            if (entry.path().filename() != "games.pgn")
                names.push_back(entry.path().filename().string());
        return names;
    }

    fs::path folder;
};

TEST_F(PgnTool, HelpDescribesTheCommandLine)
{
    const ToolRun result = run("--help");
    EXPECT_EQ(result.status, 0);
    EXPECT_NE(result.out.find("Usage: tovarune-pgn [--game N] [--list] [-o OUT] [FILE|-]"), std::string::npos);
    EXPECT_EQ(result.err, "");
}

TEST_F(PgnTool, VersionPrintsTheNameAndTheProjectsVersion)
{
    const ToolRun result = run("--version");
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, "tovarune-pgn 0.9.0\n");
    EXPECT_EQ(result.err, "");
}

TEST_F(PgnTool, ConvertsTheFirstGameByDefault)
{
    const ToolRun result = run("games.pgn");
    EXPECT_EQ(result.status, 0) << result.err;
    // One "from to" line per ply: the first game's three plies as square pairs.
    EXPECT_EQ(result.out, "e2 e4\ne7 e5\ng1 f3\n");
    EXPECT_EQ(result.err, "");
}

TEST_F(PgnTool, SelectsAGameByNumber)
{
    const ToolRun result = run("--game 2 games.pgn");
    EXPECT_EQ(result.status, 0) << result.err;
    // Qxf7# becomes "h5 f7": capture and mate signs do not appear in the script.
    EXPECT_EQ(result.out, "e2 e4\ne7 e5\nf1 c4\nb8 c6\nd1 h5\ng8 f6\nh5 f7\n");
}

TEST_F(PgnTool, ReadsStandardInput)
{
    // With no file name and with "-", the tool reads the game from standard input.
    for (const std::string arguments : {"--game 2", "--game 2 -"}) {
        const ToolRun result = run(arguments, "<games.pgn");
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(result.out, "e2 e4\ne7 e5\nf1 c4\nb8 c6\nd1 h5\ng8 f6\nh5 f7\n") << arguments;
    }
}

TEST_F(PgnTool, WritesTheOutputFile)
{
    writeFile(folder / "plan.txt", "old contents\n");
    const ToolRun result = run("-o plan.txt games.pgn");
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(readFile(folder / "plan.txt"), "e2 e4\ne7 e5\ng1 f3\n");
    // plan.txt now holds only the new script, and no temporary file is left beside it.
    EXPECT_EQ(leftovers(), std::vector<std::string>{"plan.txt"});
}

TEST_F(PgnTool, EveryOutputNameThatFitsIsWritten)
{
    // Lengths up to 255, the usual limit for a single file name on Linux file systems. Each name
    // must be written in full and leave no other file behind.
    for (const std::size_t length : {200u, 242u, 243u, 250u, 255u}) {
        const std::string name = std::string(length - 4, 'p') + ".txt";
        const ToolRun result = run("-o " + name + " games.pgn");
        EXPECT_EQ(result.status, 0) << length << ": " << result.err;
        EXPECT_EQ(readFile(folder / name), "e2 e4\ne7 e5\ng1 f3\n") << length;
        EXPECT_EQ(leftovers(), std::vector<std::string>{name}) << length;
        fs::remove(folder / name);
    }
}

TEST_F(PgnTool, ListsTheGames)
{
    // The third game has a tab inside a tag value and no other tags. The listing turns the tab
    // into a space and writes "?" for each missing field.
    writeFile(folder / "games.pgn", twoGames + "[White \"Tab\there\"]\n1. d4\n");
    const ToolRun result = run("--list games.pgn");
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "1\tAnna\tBen\tShort\t*\n2\tCleo\tDan\tScholar\t1-0\n3\tTab here\t?\t?\t?\n");
}

TEST_F(PgnTool, ListsNothingForAnEmptyFile)
{
    writeFile(folder / "games.pgn", "");
    // Listing an empty file succeeds with no output, whereas converting it fails, as the EmptyFile
    // case shows.
    const ToolRun result = run("--list games.pgn");
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "");
}

struct FailureCase {
    const char* name;
    // A null pgn keeps the fixture's two-game file.
    const char* pgn;        // the contents of games.pgn
    const char* arguments;  // all write to plan.txt when they succeed
    int status;
    const char* error;      // the whole of standard error
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const FailureCase& testCase, std::ostream* out)
{
    *out << testCase.name;
}

class PgnToolFailure : public PgnTool, public testing::WithParamInterface<FailureCase> {};

TEST_P(PgnToolFailure, ReportsAndWritesNothing)
{
    // When pgn is null, the file written in SetUp is used as it stands.
    if (GetParam().pgn != nullptr)
        writeFile(folder / "games.pgn", GetParam().pgn);
    const ToolRun result = run(GetParam().arguments);
    EXPECT_EQ(result.status, GetParam().status);
    EXPECT_EQ(result.err, GetParam().error);
    EXPECT_EQ(result.out, "");
    // Nothing may be created, not even plan.txt.
    EXPECT_TRUE(leftovers().empty()) << leftovers().front();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PgnToolFailure,
    testing::Values(
        FailureCase{"IllegalMove", "[Event \"a\"]\n1. e4 *\n[Event \"b\"]\n1. e4 e5 2. Ke3 *\n",
                    "--game 2 -o plan.txt games.pgn", 1,
                    "tovarune-pgn: game 2, move 2 (white) \"Ke3\": illegal move, no white king can move to e3\n"},
        FailureCase{"AmbiguousMove", "1. e4 Nf6 2. e5 d6 3. d4 Nd7 *", "-o plan.txt games.pgn", 1,
                    "tovarune-pgn: game 1, move 3 (black) \"Nd7\": ambiguous move, the knights on b8 and f6 can both "
                    "move to d7\n"},
        FailureCase{"UnreadableMove", "1. e4 e5 2. Nf3 N@c6 *", "-o plan.txt games.pgn", 1,
                    "tovarune-pgn: game 1, move 2 (black) \"N@c6\": unreadable move, not a move in algebraic "
                    "notation\n"},
        FailureCase{"SetUpPosition", "[SetUp \"1\"]\n[FEN \"4k3/8/8/8/8/8/8/4KK2 w - - 0 1\"]\n1. Kd2 *",
                    "-o plan.txt games.pgn", 1,
                    "tovarune-pgn: game 1: bad FEN tag: 2 white kings (each side has exactly one)\n"},
        FailureCase{"SetUpMoveNumberBeyondAnyGame",
                    "[SetUp \"1\"]\n[FEN \"4k3/8/8/8/8/8/8/4K3 w - - 0 2147483647\"]\n2147483647. Kd2 *",
                    "-o plan.txt games.pgn", 1,
                    "tovarune-pgn: game 1: bad FEN tag: the move number 2147483647 is past 10000, more than any "
                    "game reaches\n"},
        FailureCase{"SyntaxFlaw", "1. e4 e5 2. Nf3 (2. d4 *", "-o plan.txt games.pgn", 1,
                    "tovarune-pgn: game 1, after move 2 (white): variation not closed\n"},
        FailureCase{"GameBeyondTheFile", nullptr, "--game 3 -o plan.txt games.pgn", 1,
                    "tovarune-pgn: game 3 not found: games.pgn holds 2 games\n"},
        FailureCase{"EmptyFile", "", "-o plan.txt games.pgn", 1,
                    "tovarune-pgn: game 1 not found: games.pgn holds 0 games\n"},
        FailureCase{"MissingFile", nullptr, "-o plan.txt missing.pgn", 1,
                    "tovarune-pgn: cannot read missing.pgn: No such file or directory\n"},
        FailureCase{"InputIsAFolder", nullptr, "-o plan.txt .", 1, "tovarune-pgn: cannot read .: Is a directory\n"},
        FailureCase{"OutputFolderMissing", nullptr, "-o missing/plan.txt games.pgn", 1,
                    "tovarune-pgn: cannot write missing/plan.txt: No such file or directory\n"},
        FailureCase{"OutputIsAFolder", nullptr, "-o . games.pgn", 1, "tovarune-pgn: cannot write .: Is a directory\n"},
        FailureCase{"OutputNamesAFolder", nullptr, "-o plan.txt/ games.pgn", 1,
                    "tovarune-pgn: cannot write plan.txt/: not a file name\n"},
        FailureCase{"GameZero", nullptr, "--game 0 -o plan.txt games.pgn", 2,
                    "tovarune-pgn: --game wants a whole number from 1, not '0' (see tovarune-pgn --help)\n"},
        FailureCase{"GameNotANumber", nullptr, "--game two -o plan.txt games.pgn", 2,
                    "tovarune-pgn: --game wants a whole number from 1, not 'two' (see tovarune-pgn --help)\n"},
        FailureCase{"GameTooLarge", nullptr, "--game 99999999999999999999 -o plan.txt games.pgn", 2,
                    "tovarune-pgn: --game wants a whole number from 1, not '99999999999999999999' (see "
                    "tovarune-pgn --help)\n"},
        FailureCase{"GameWithoutNumber", nullptr, "games.pgn --game", 2,
                    "tovarune-pgn: --game needs a value (see tovarune-pgn --help)\n"},
        FailureCase{"OutputWithoutName", nullptr, "games.pgn -o", 2,
                    "tovarune-pgn: -o needs a value (see tovarune-pgn --help)\n"},
        FailureCase{"UnknownOption", nullptr, "--fast -o plan.txt games.pgn", 2,
                    "tovarune-pgn: unknown option '--fast' (see tovarune-pgn --help)\n"},
        FailureCase{"TwoInputs", nullptr, "-o plan.txt games.pgn games.pgn", 2,
                    "tovarune-pgn: one file at a time: 'games.pgn' and 'games.pgn' (see tovarune-pgn --help)\n"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(PgnTool, FailureLeavesAnEarlierOutputUntouched)
{
    writeFile(folder / "plan.txt", "old contents\n");
    writeFile(folder / "games.pgn", "1. e4 e5 2. Ke3 *");
    const ToolRun result = run("-o plan.txt games.pgn");
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(readFile(folder / "plan.txt"), "old contents\n");
    EXPECT_EQ(leftovers(), std::vector<std::string>{"plan.txt"});
}

TEST_F(PgnTool, FullStandardOutputIsAnError)
{
    // Every write to /dev/full fails, which lets the test check that a failed write to standard
    // output is reported with status 1.
    if (!fs::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    // Built by hand instead of through run(), because standard output itself has to go to
    // /dev/full.
    const std::string command = quote(TOVARUNE_PGN_TOOL) + " " + quote((folder / "games.pgn").string()) +
                                " >/dev/full 2>" + quote((folder / "err.txt").string());
    const int raw = std::system(command.c_str());
    EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, 1);
    EXPECT_EQ(readFile(folder / "err.txt"), "tovarune-pgn: cannot write to standard output\n");
}

TEST_F(PgnTool, TheSampleGameConverts)
{
    const ToolRun result = run("-o gameplan.txt " + quote(TOVARUNE_SOURCE_DIR "/data/sample.pgn"));
    EXPECT_EQ(result.status, 0) << result.err;
    const std::vector<PgnGame> games = readPgn(readFile(TOVARUNE_SOURCE_DIR "/data/sample.pgn"));
    ASSERT_EQ(games.size(), 1u);
    // The file must match what the same library gives for the same game.
    const Conversion conversion = convertGame(games[0], 1);
    ASSERT_TRUE(conversion.game) << conversion.error;
    EXPECT_EQ(readFile(folder / "gameplan.txt"), formatScript(conversion.game->script));
}

// A Chess960 game from its array: converted, then replayed by the tool's
// own --replay, it ends on the board the game reached.
TEST_F(PgnTool, SetUpGameReplaysToItsFinalPosition)
{
    writeFile(folder / "960.pgn", "[Variant \"Chess960\"]\n[FEN \"qnbbrkrn/pppppppp/8/8/8/8/PPPPPPPP/QNBBRKRN w KQkq - 0 1\"]\n"
                                  "1. b3 b6 2. c4 c5 3. Bb2 Bb7 4. Bc2 O-O 5. O-O-O *\n");
    // Converts a game with castling from a set-up array. The tool's own --replay then replays the
    // result, and the printed placement must equal the board the game reached.
    const ToolRun converted = run("-o gameplan.txt 960.pgn");
    ASSERT_EQ(converted.status, 0) << converted.err;
    const ToolRun replayed = run("--replay gameplan.txt");
    EXPECT_EQ(replayed.status, 0) << replayed.err;
    EXPECT_EQ(replayed.out, "qn1brrkn/pb1ppppp/1p6/2p5/2P5/1P6/PBBPPPPP/QNKR2RN\n");
}

TEST_F(PgnTool, HelpToAFullOutputIsReported)
{
    if (!fs::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    // Help and the game list also go to standard output, so a write failure there must also give
    // status 1.
    for (const std::string arguments : {"--help", "--list games.pgn"}) {
        const ToolRun result = run(arguments, ">/dev/full");
        EXPECT_EQ(result.status, 1) << arguments;
        EXPECT_EQ(result.err, "tovarune-pgn: cannot write to standard output\n") << arguments;
    }
}

// Warnings go to standard error; the game still converts.
struct WarningCase {
    // One test instance per case: it must convert with status 0 and exactly the expected warning.
    const char* name;
    const char* pgn;
    const char* arguments;
    const char* script;
    // An empty warning requires silence on standard error.
    const char* warning;  // the whole of standard error
};

void PrintTo(const WarningCase& testCase, std::ostream* out)
{
    *out << testCase.name;
}

class PgnToolWarning : public PgnTool, public testing::WithParamInterface<WarningCase> {};

TEST_P(PgnToolWarning, ConvertsAndWarns)
{
    writeFile(folder / "games.pgn", GetParam().pgn);
    const ToolRun result = run(GetParam().arguments);
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, GetParam().script);
    EXPECT_EQ(result.err, GetParam().warning);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PgnToolWarning,
    testing::Values(
        WarningCase{"CutOffGame", "[Event \"x\"]\n1. e4 e5 2. Nf3", "games.pgn", "e2 e4\ne7 e5\ng1 f3\n",
                    "tovarune-pgn: warning: game 1 has no result (1-0, 0-1, 1/2-1/2 or *); the file may be cut off\n"},
        WarningCase{"CutOffBeforeTheNextGame", "1. e4 e5\n[Event \"y\"]\n1. d4 *", "games.pgn", "e2 e4\ne7 e5\n",
                    "tovarune-pgn: warning: game 1 has no result (1-0, 0-1, 1/2-1/2 or *); the file may be cut off\n"},
        WarningCase{"BraceAfterTheResult", "1. e4 e5 1-0 }\n[Event \"y\"]\n1. d4 *", "games.pgn", "e2 e4\ne7 e5\n",
                    "tovarune-pgn: warning: game 1: stray '}' after the result, skipped\n"},
        WarningCase{"TheNextGameIsClean", "1. e4 e5 1-0 }\n[Event \"y\"]\n1. d4 *", "--game 2 games.pgn", "d2 d4\n",
                    ""}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(PgnTool, InputThatIsNotPgnStopsWithAnError)
{
    // /dev/zero never yields whitespace, so the 64 kB word limit is what stops the read.
    const ToolRun zeros = run("--list /dev/zero");
    EXPECT_EQ(zeros.status, 1);
    EXPECT_EQ(zeros.err, "tovarune-pgn: /dev/zero, line 1: a word longer than 64 kB, not PGN text\n");
    // A comment of 2 MB with no closing brace exceeds the 1 MB comment limit.
    writeFile(folder / "comment.pgn", "1. e4 {" + std::string(2 * 1024 * 1024, 'x'));
    const ToolRun comment = run("-o plan.txt comment.pgn");
    EXPECT_EQ(comment.status, 1);
    EXPECT_EQ(comment.err, "tovarune-pgn: comment.pgn, line 1: a comment longer than 1 MB, not PGN text\n");
    // Only the input remains: the refused conversion creates no plan.txt.
    EXPECT_EQ(leftovers(), std::vector<std::string>{"comment.pgn"});
}

// Where -o sends the output. Each case prepares the folder and names the
// target; the check runs after the converter has ended.
struct OutputCase {
    const char* name;
    // Returns the -o name. An empty name skips the case on systems where it cannot be prepared.
    std::function<std::string(const fs::path& folder)> prepare;  // the -o name; empty when it cannot be set up
    int status;
    const char* error;  // the whole of standard error; {target} stands for the -o name
    // Runs after the tool has ended. readFromFifo holds what the FIFO reader collected, or an
    // empty string when no FIFO was made.
    std::function<void(const fs::path& folder, const std::string& readFromFifo)> check;
};

void PrintTo(const OutputCase& testCase, std::ostream* out)
{
    *out << testCase.name;
}

const std::string firstGame = "e2 e4\ne7 e5\ng1 f3\n";

// Sorted, so the lists compare independently of directory order.
std::vector<std::string> entries(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class PgnToolOutput : public PgnTool, public testing::WithParamInterface<OutputCase> {
protected:
    void TearDown() override
    {
        // Detaches the tmpfs mounts some cases make. Where nothing is mounted the call simply
        // fails, and removing the folder afterwards still works.
        for (const char* name : {"ro", "full"})
            ::umount2((folder / name).c_str(), MNT_DETACH);
        PgnTool::TearDown();
    }
};

TEST_P(PgnToolOutput, LandsWhereAskedOrFails)
{
    const std::string target = GetParam().prepare(folder);
    if (target.empty())
        GTEST_SKIP() << "cannot set up " << GetParam().name << " here (mounting or making nodes needs root)";
    // A FIFO holds its writer until a reader comes.
    const fs::path fifo = folder / "pipe";
    std::future<std::string> reader;
    if (fs::is_fifo(fifo))
        reader = startFifoReader(fifo);

    const ToolRun result = run("-o " + quote(target) + " games.pgn", "", "timeout 20 ");
    std::string readFromFifo;
    if (reader.valid())
        readFromFifo = finishFifoReader(reader, fifo);
    // "{target}" is replaced by the actual -o name, which differs per case.
    std::string error = GetParam().error;
    if (const std::size_t at = error.find("{target}"); at != std::string::npos)
        error.replace(at, std::string("{target}").size(), target);
    EXPECT_EQ(result.status, GetParam().status);
    EXPECT_EQ(result.err, error);
    EXPECT_EQ(result.out, "");
    GetParam().check(folder, readFromFifo);
}

INSTANTIATE_TEST_SUITE_P(
    Targets, PgnToolOutput,
    testing::Values(
        OutputCase{"NullDevice", [](const fs::path& folder) { return deviceLike(folder, "null", 1, 3); }, 0, "",
                   [](const fs::path& folder, const std::string&) {
                       // 1,3 and 1,7 are the Linux device numbers of the null and full devices.
                       // The node must stay a character device, and no file other than the node
                       // may appear.
                       EXPECT_TRUE(isCharacterDevice(deviceNamed(folder, "null"), makedev(1, 3)));
                       EXPECT_EQ(entries(folder).size(), fs::exists(folder / "null") ? 2u : 1u);
                   }},
        OutputCase{"FullDevice", [](const fs::path& folder) { return deviceLike(folder, "full", 1, 7); }, 1,
                   "tovarune-pgn: cannot write {target}: No space left on device\n",
                   [](const fs::path& folder, const std::string&) {
                       EXPECT_TRUE(isCharacterDevice(deviceNamed(folder, "full"), makedev(1, 7)));
                       EXPECT_EQ(entries(folder).size(), fs::exists(folder / "full") ? 2u : 1u);
                   }},
        OutputCase{"Fifo",
                   [](const fs::path& folder) {
                       // A FIFO named pipe. The test then starts its reader before the tool
                       // writes.
                       return ::mkfifo((folder / "pipe").c_str(), 0666) == 0 ? "pipe" : "";
                   },
                   0, "",
                   [](const fs::path& folder, const std::string& readFromFifo) {
                       EXPECT_EQ(readFromFifo, firstGame);
                       EXPECT_TRUE(fs::is_fifo(folder / "pipe"));
                       EXPECT_EQ(entries(folder), (std::vector<std::string>{"games.pgn", "pipe"}));
                   }},
        OutputCase{"SymbolicLink",
                   [](const fs::path& folder) {
                       // The link is followed: real.txt receives the script, and link.txt remains
                       // a symbolic link.
                       writeFile(folder / "real.txt", "old contents\n");
                       fs::create_symlink("real.txt", folder / "link.txt");
                       return std::string("link.txt");
                   },
                   0, "",
                   [](const fs::path& folder, const std::string&) {
                       EXPECT_TRUE(fs::is_symlink(folder / "link.txt"));
                       EXPECT_EQ(readFile(folder / "real.txt"), firstGame);
                       EXPECT_EQ(entries(folder), (std::vector<std::string>{"games.pgn", "link.txt", "real.txt"}));
                   }},
        OutputCase{"LinkToAFileNotYetMade",
                   [](const fs::path& folder) {
                       // The link points at a file that does not exist yet, so the script is
                       // created at the link's target inside scripts.
                       fs::create_directory(folder / "scripts");
                       fs::create_symlink("scripts/made.txt", folder / "link.txt");
                       return std::string("link.txt");
                   },
                   0, "",
                   [](const fs::path& folder, const std::string&) {
                       EXPECT_TRUE(fs::is_symlink(folder / "link.txt"));
                       EXPECT_EQ(readFile(folder / "scripts/made.txt"), firstGame);
                       EXPECT_EQ(entries(folder / "scripts"), std::vector<std::string>{"made.txt"});
                   }},
        OutputCase{"PrivateFile",
                   [](const fs::path& folder) {
                       writeFile(folder / "plan.txt", "old contents\n");
                       // A file readable and writable only by its owner must keep mode 0600 after
                       // being rewritten.
                       fs::permissions(folder / "plan.txt", fs::perms::owner_read | fs::perms::owner_write);
                       return std::string("plan.txt");
                   },
                   0, "",
                   [](const fs::path& folder, const std::string&) {
                       EXPECT_EQ(readFile(folder / "plan.txt"), firstGame);
                       EXPECT_EQ(modeOf(folder / "plan.txt"), 0600u);
                       EXPECT_EQ(entries(folder), (std::vector<std::string>{"games.pgn", "plan.txt"}));
                   }},
        OutputCase{"ReadOnlyFolder",
                   [](const fs::path& folder) {
                       // Mounting needs root. Without it the case is skipped, not failed.
                       return mountTmpfs(folder, "ro", MS_RDONLY, "size=64k") ? "ro/plan.txt" : "";
                   },
                   1, "tovarune-pgn: cannot write {target}: Read-only file system\n",
                   [](const fs::path& folder, const std::string&) { EXPECT_TRUE(entries(folder / "ro").empty()); }},
        OutputCase{"FullFileSystem",
                   [](const fs::path& folder) {
                       // A 16 kB tmpfs is filled with 4096-byte writes and then single bytes,
                       // until no byte more fits.
                       if (!mountTmpfs(folder, "full", 0, "size=16k"))
                           return std::string();
                       // Fills it to the last byte.
                       const int fd = ::open((folder / "full/filler").c_str(), O_WRONLY | O_CREAT, 0644);
                       const std::string block(4096, 'x');
                       while (::write(fd, block.data(), block.size()) > 0) {
                       }
                       while (::write(fd, block.data(), 1) > 0) {
                       }
                       ::close(fd);
                       return std::string("full/plan.txt");
                   },
                   1, "tovarune-pgn: cannot write {target}: No space left on device\n",
                   [](const fs::path& folder, const std::string&) {
                       // The tool leaves nothing on the full file system, not even a partial
                       // plan.txt.
                       EXPECT_EQ(entries(folder / "full"), std::vector<std::string>{"filler"});
                   }}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// --replay plays a move script as the viewer does and prints where it ends.
struct ReplayCase {
    const char* name;
    // Both scripts are written by the test itself, before each run.
    const char* arguments;  // plan.txt holds two moves, far.txt one off the board
    int status;
    const char* out;
    const char* error;  // the whole of standard error
};

void PrintTo(const ReplayCase& testCase, std::ostream* out)
{
    *out << testCase.name;
}

class PgnToolReplay : public PgnTool, public testing::WithParamInterface<ReplayCase> {};

TEST_P(PgnToolReplay, PrintsTheFinalPlacementOrRefuses)
{
    // Eight plies ending in bxc6 and dxc6, whose final placement is exchangeVariation.
    writeFile(folder / "plan.txt", "e2 e4\ne7 e5\ng1 f3\nb8 c6\nf1 b5\na7 a6\nb5 c6\nd7 c6\n");
    // e9 lies off the board, and the replay reports it by name.
    writeFile(folder / "far.txt", "e2 e4\ne7 e9\n");
    const ToolRun result = run(GetParam().arguments);
    EXPECT_EQ(result.status, GetParam().status);
    EXPECT_EQ(result.out, GetParam().out);
    EXPECT_EQ(result.err, GetParam().error);
}

constexpr const char* exchangeVariation = "r1bqkbnr/1pp2ppp/p1p5/4p3/4P3/5N2/PPPP1PPP/RNBQK2R\n";
INSTANTIATE_TEST_SUITE_P(
    Cases, PgnToolReplay,
    testing::Values(
        ReplayCase{"File", "--replay plan.txt", 0, exchangeVariation, ""},
        ReplayCase{"StandardInput", "--replay - <plan.txt", 0, exchangeVariation, ""},
        ReplayCase{"FastestRate", "--rate 1000 --replay plan.txt", 0, exchangeVariation, ""},
        ReplayCase{"SlowRate", "--replay plan.txt --rate 0.25", 0, exchangeVariation, ""},
        ReplayCase{"ToAFile", "--replay plan.txt -o final.txt && cat final.txt", 0, exchangeVariation, ""},
        ReplayCase{"OffTheBoard", "--replay far.txt", 1, "",
                   "tovarune-pgn: far.txt: the replay ends with a piece off the board, on e9\n"},
        ReplayCase{"MissingScript", "--replay missing.txt", 1, "",
                   "tovarune-pgn: cannot read missing.txt: No such file or directory\n"},
        ReplayCase{"ScriptIsAFolder", "--replay .", 1, "", "tovarune-pgn: cannot read .: Is a directory\n"},
        ReplayCase{"EndlessScript", "--replay - </dev/zero", 1, "",
                   "tovarune-pgn: cannot read standard input: larger than 16 MB\n"},
        ReplayCase{"RateZero", "--replay plan.txt --rate 0", 2, "", "tovarune-pgn: --rate wants a number of ticks per "
                   "second above 0 and at most 1000, not '0' (see tovarune-pgn --help)\n"},
        ReplayCase{"RateNegative", "--replay plan.txt --rate -5", 2, "",
                   "tovarune-pgn: --rate wants a number of ticks per second above 0 and at most 1000, not '-5' (see "
                   "tovarune-pgn --help)\n"},
        ReplayCase{"RateZeroAsAFloat", "--replay plan.txt --rate 1e-50", 2, "",
                   "tovarune-pgn: --rate wants a number of ticks per second above 0 and at most 1000, not '1e-50' "
                   "(see tovarune-pgn --help)\n"},
        ReplayCase{"RateTooHigh", "--replay plan.txt --rate 1001", 2, "",
                   "tovarune-pgn: --rate wants a number of ticks per second above 0 and at most 1000, not '1001' "
                   "(see tovarune-pgn --help)\n"},
        ReplayCase{"RateNotANumber", "--replay plan.txt --rate nan", 2, "",
                   "tovarune-pgn: --rate wants a number of ticks per second above 0 and at most 1000, not 'nan' "
                   "(see tovarune-pgn --help)\n"},
        ReplayCase{"RateWithoutReplay", "--rate 30 games.pgn", 2, "",
                   "tovarune-pgn: --rate needs --replay (see tovarune-pgn --help)\n"},
        ReplayCase{"ReplayWithAGame", "--replay plan.txt --game 2", 2, "",
                   "tovarune-pgn: --replay takes no PGN file, --game or --list (see tovarune-pgn --help)\n"},
        ReplayCase{"ReplayWithoutName", "--replay", 2, "",
                   "tovarune-pgn: --replay needs a value (see tovarune-pgn --help)\n"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

}  // namespace

// A stop while the list is written leaves no temporary and ends with
// 128 + the signal. The input is a FIFO the test keeps open, so the
// converter is surely still at work when the signal comes.
class PgnToolStop : public PgnTool, public testing::WithParamInterface<int> {};

TEST_P(PgnToolStop, LeavesNoTemporaryAndExitsWithTheSignal)
{
    const int signal = GetParam();
    // The input is replaced by a FIFO that only this test writes, so the tool cannot reach the end
    // of its input before the signal.
    fs::remove(folder / "games.pgn");
    ASSERT_EQ(::mkfifo((folder / "games.pgn").c_str(), 0600), 0);
    ChildProcess child =
        startProcess({TOVARUNE_PGN_TOOL, "--list", "games.pgn", "-o", "list.txt"}, folder.string());
    // Opening the FIFO for writing blocks until the tool has opened it for reading.
    const int feed = ::open((folder / "games.pgn").c_str(), O_WRONLY | O_CLOEXEC);
    ASSERT_GE(feed, 0);
    std::string games;
    // 2000 games, enough to keep the list in progress when the signal arrives.
    for (int k = 0; k < 2000; ++k)
        games += "[Event \"" + std::to_string(k) + "\"]\n\n1. e4 e5 1-0\n\n";
    // write can accept only part of the text, so the loop sends the rest until all of it is
    // written.
    for (std::string_view rest = games; !rest.empty();) {
        const ssize_t written = ::write(feed, rest.data(), rest.size());
        ASSERT_GT(written, 0);
        rest.remove_prefix(static_cast<std::size_t>(written));
    }
    // Signalling before the handler exists would end the tool without its cleanup.
    EXPECT_TRUE(waitForHandler(child.pid, signal, 10));
    ::kill(child.pid, signal);
    // While the write end stays open the tool still waits for input, so only the signal can end
    // it. The status must be 128 plus that signal.
    EXPECT_EQ(waitForExit(child, 60), 128 + signal) << readText(child.stderrPath);
    ::close(feed);
    EXPECT_NE(readText(child.stderrPath).find("tovarune-pgn: stopped by SIG"), std::string::npos)
        << readText(child.stderrPath);
    // Neither list.txt nor any temporary file may remain, and the FIFO input was removed from the
    // list of leftovers.
    EXPECT_EQ(leftovers(), std::vector<std::string>{});
}

// The four stop signals, each run as its own instance.
INSTANTIATE_TEST_SUITE_P(Signals, PgnToolStop, testing::Values(SIGINT, SIGTERM, SIGHUP, SIGQUIT));
