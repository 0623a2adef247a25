/*
 * Runs the converter's --analyse mode end to end against a scripted fake engine and checks what it
 * writes, caches and leaves behind. The fixture makes a temporary folder holding the
 * scholar's-mate game. It runs the tool there with XDG_CACHE_HOME pointed inside that folder, so
 * each test starts with an empty analysis cache that it can read or damage on disk. The fake
 * engine answers by FEN. startsOf reports each launch, which is how the tests see whether the
 * cache spared the engine. The other tests cover failing engines, option bounds, SIGINT and a
 * SIGKILLed converter, and each expects no output file.
 */
#include "tests/engine/fake_engine.h"
#include "tests/support/child_process.h"

#include "chess/apply_move.h"
#include "chess/fen.h"
#include "chess/game_conversion.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <csignal>
#include <chrono>
#include <thread>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>

using namespace tovarune;
namespace fs = std::filesystem;

namespace {

// Seven plies ending in mate. The game is written to the fixture folder as game.pgn and is also
// converted here to build the engine's answers.
const std::string scholar = "[Event \"Scholar\"]\n[White \"Cleo\"]\n[Black \"Dan\"]\n[Result \"1-0\"]\n\n"
                            "1. e4 e5 2. Bc4 Nc6 3. Qh5 Nf6 4. Qxf7# 1-0\n";

// The fake engine's answers for every position of the scholar's mate but
// the last, where the engine is not asked: Black's 3... Nf6 misses the mate.
std::vector<FakeAnswer> scholarAnswers()
{
    // Converts the same text the tool reads, so the FENs used as answer keys are the positions the
    // tool will send.
    const chess::ConvertedGame game = *chess::convertGame(chess::readPgn(scholar).at(0), 1).game;
    // Index k holds the score and best move for the position before ply k, from the side to move.
    // For example, after 1. e4 Black is to move with "cp -30", which the tool writes as [%eval
    // 0.30] from White's side. Entry 6, "mate 1" with h5f7, is the position after 3... Nf6.
    const char* scores[] = {"cp 30", "cp -30", "cp 40", "cp -40", "cp 50", "cp 10", "mate 1"};
    const char* best[] = {"e2e4", "e7e5", "f1c4", "b8c6", "d1h5", "g7g6", "h5f7"};
    std::vector<FakeAnswer> answers;
    chess::Position position = chess::initialPosition();
    // Seven answers, one per position before each ply. The mated position after 4. Qxf7# gets no
    // answer because the engine is never asked about it.
    for (std::size_t k = 0; k < 7; ++k) {
        answers.push_back({chess::fenOf(position), scores[k], best[k]});
        // The answer is recorded before the move is applied, so each key is the position in which
        // best[k] is to be played.
        position = chess::applyMove(position, game.moves[k].move);
    }
    return answers;
}

// status is the exit code, or -1 when the process did not exit normally.
struct ToolRun {
    int status = -1;
    std::string out;
    std::string err;
};

class PgnAnalyse : public testing::Test {
protected:
    void SetUp() override
    {
        folder = makeTemporaryFolder("pgn-analyse");
        std::ofstream(folder + "/game.pgn") << scholar;
    }

    // Runs through the shell inside the fixture folder, so relative names such as game.pgn and
    // analysed.pgn resolve there. Both streams go to files and are read back afterwards, and a
    // process stopped by a signal yields status -1.
    ToolRun run(const std::string& arguments) const
    {
        // Redirecting XDG_CACHE_HOME keeps the analysis cache under folder/cache. That is where
        // the cache tests find tovarune/analysis.tsv.
        const std::string command = "cd '" + folder + "' && XDG_CACHE_HOME='" + folder + "/cache' '" +
                                    TOVARUNE_PGN_TOOL + "' " + arguments + " >out.txt 2>err.txt";
        const int raw = std::system(command.c_str());
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, readText(folder + "/out.txt"), readText(folder + "/err.txt")};
    }

    std::string folder;
};

TEST_F(PgnAnalyse, WritesEvaluationsThatReadBackAsTheGame)
{
    const FakeEngine engine = writeFakeEngine(folder, scholarAnswers());
    const ToolRun result = run("--analyse --engines 1 --engine '" + engine.program + "' --analyse-time 20 -o analysed.pgn game.pgn");
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err, "");
    const std::string text = readText(folder + "/analysed.pgn");
    std::string oneLine = text;
    // Newlines become spaces, so the find calls below hold however the writer wraps its lines.
    std::replace(oneLine.begin(), oneLine.end(), '\n', ' ');
    EXPECT_NE(oneLine.find("1. e4 {[%eval 0.30]} 1... e5 {[%eval 0.40]}"), std::string::npos) << text;
    // Traced from scholarAnswers: before Nf6 the engine gave "cp 10" with g7g6 as best, and after
    // Nf6 it gave "mate 1". The move is therefore glyphed $4, evaluated #1, and given an arrow and
    // a note for g6.
    EXPECT_NE(oneLine.find("3... Nf6 $4 {[%eval #1] [%cal Bg7g6] g6 was best.}"), std::string::npos) << text;
    EXPECT_NE(oneLine.find("4. Qxf7# 1-0"), std::string::npos) << text;
    const std::vector<chess::PgnGame> games = chess::readPgn(text);
    ASSERT_EQ(games.size(), 1u);
    // The written file parses back to the input's move list, so the added comments and glyphs do
    // not alter the moves.
    EXPECT_EQ(games[0].moves, chess::readPgn(scholar).at(0).moves);
    EXPECT_TRUE(chess::convertGame(games[0], 1).game);
    EXPECT_EQ(chess::tagValue(games[0], "White"), "Cleo");

    // Again, from the cache: the engine is not started a second time.
    const ToolRun again = run("--analyse --engines 1 --engine '" + engine.program + "' --analyse-time 20 game.pgn");
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(again.out, text);
    // Exactly one engine launch across both runs: the second run's positions all came from the
    // cache.
    EXPECT_EQ(startsOf(engine).size(), 1u);
}

TEST_F(PgnAnalyse, AFailingEngineWritesNothing)
{
    struct Case {
        std::string engine;
        // The expected text is a prefix of the single error line.
        std::string message;  // how the one line starts
    };
    // This engine stops after the UCI handshake, so its error depends on how it ended, and only
    // the start of that message is fixed.
    const std::string dying = writeFakeEngine(folder, scholarAnswers(), FakeBehaviour::DiesAfterUci).program;
    const Case cases[] = {
        {"/bin/cat", "tovarune-pgn: cat repeats what it is sent; it is not a UCI engine\n"},
        {dying, "tovarune-pgn: fake-engine ended "},
        {folder + "/none", "tovarune-pgn: no engine at " + folder + "/none (not an executable file)\n"},
        {"no-such-engine-here", "tovarune-pgn: no engine found: no-such-engine-here is not on PATH or in "
                                "/usr/games (name one with --engine PATH)\n"},
    };
    for (const Case& c : cases) {
        const ToolRun result = run("--analyse --engine '" + c.engine + "' --analyse-time 10 -o analysed.pgn game.pgn");
        EXPECT_EQ(result.status, 1) << c.engine;
        // rfind with position 0 returns 0 only when err starts with the message.
        EXPECT_EQ(result.err.rfind(c.message, 0), 0u) << result.err;
        // Each failure must produce exactly one line on standard error.
        EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
        // Checked for every case: an engine failure never leaves analysed.pgn behind.
        EXPECT_FALSE(fs::exists(folder + "/analysed.pgn")) << c.engine;
    }
}

TEST_F(PgnAnalyse, CtrlCStopsTheEngineAndWritesNothing)
{
    const FakeEngine engine = writeFakeEngine(folder, scholarAnswers(), FakeBehaviour::HangsOnGo);
    ChildProcess tool = startProcess({TOVARUNE_PGN_TOOL, "--analyse", "--engines", "1", "--engine", engine.program, "-o",
                                      "analysed.pgn", "game.pgn"},
                                     folder, {"XDG_CACHE_HOME=" + folder + "/cache"});
    // SIGINT sent before the tool has installed its handler would end it with the default action
    // and exercise none of its cleanup, so the test waits for the handler first.
    ASSERT_TRUE(waitForHandler(tool.pid, SIGINT, 10));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Polls until the engine has started, so the signal arrives while a search is running.
    // HangsOnGo means that search never finishes by itself.
    while (startsOf(engine).empty() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_EQ(startsOf(engine).size(), 1u);
    ::kill(tool.pid, SIGINT);
    // The engine ignores quit and SIGTERM: half a second for each, then SIGKILL.
    EXPECT_EQ(waitForExit(tool, 5), 128 + SIGINT);
    EXPECT_EQ(readText(tool.stderrPath), "tovarune-pgn: stopped by SIGINT\n");
    EXPECT_FALSE(fs::exists(folder + "/analysed.pgn"));
    // kill with signal 0 only probes whether the process exists. A nonzero result means the engine
    // is gone.
    EXPECT_NE(::kill(startsOf(engine)[0], 0), 0) << "the engine is still running";
}

TEST_F(PgnAnalyse, ACachedMoveThePositionLacksIsAskedAgain)
{
    const FakeEngine engine = writeFakeEngine(folder, scholarAnswers());
    const std::string arguments = "--analyse --engines 1 --engine '" + engine.program + "' --analyse-time 20 game.pgn";
    const ToolRun first = run(arguments);
    ASSERT_EQ(first.status, 0) << first.err;
    // The start's line damaged in its move only: e2e5 is no move there.
    const std::string cachePath = folder + "/cache/tovarune/analysis.tsv";
    std::string table = readText(cachePath);
    // A cache line's key is the first four FEN fields followed by a tab. The stored best move for
    // that key is found after it below.
    const std::size_t start = table.find("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -\t");
    ASSERT_NE(start, std::string::npos) << table;
    const std::size_t move = table.find("\te2e4\n", start);
    ASSERT_NE(move, std::string::npos) << table;
    // Replaces the 6 characters "\te2e4\n" so that only the move is damaged and the rest of the
    // line still parses.
    table.replace(move, 6, "\te2e5\n");
    std::ofstream(cachePath, std::ios::binary) << table;
    // Two runs: the first must notice that e2e5 cannot be played, ask the engine again and rewrite
    // the line. The second must then find the line whole.
    for (int run_ = 0; run_ < 2; ++run_) {
        const ToolRun again = run(arguments);
        ASSERT_EQ(again.status, 0) << again.err;
        EXPECT_EQ(again.err, "");
        EXPECT_EQ(again.out, first.out);
    }
    // Asked once more, then the table is whole again.
    EXPECT_EQ(startsOf(engine).size(), 2u);
    EXPECT_EQ(readText(cachePath).find("e2e5"), std::string::npos);
}

// Whether a process is gone: no longer there, or a zombie left to be reaped.
bool gone(int pid)
{
    // An unreadable stat file yields an empty string, which counts as gone. Otherwise the state
    // letter follows the last ")", two characters on. The last ")" is used because the command
    // name inside the parentheses may itself hold spaces or parentheses.
    const std::string stat = readText("/proc/" + std::to_string(pid) + "/stat");
    return stat.empty() || stat.substr(stat.rfind(')') + 2, 1) == "Z";
}

TEST_F(PgnAnalyse, AKilledConverterTakesTheEngineAndWhatItStartedWithIt)
{
    // An engine that ignores quit, SIGTERM and the end of its input, and has
    // a helper of its own.
    const FakeEngine engine = writeFakeEngine(folder, scholarAnswers(), FakeBehaviour::HangsOnGo);
    const std::string wrapper = folder + "/engine-with-helper";
    // The wrapper ignores TERM, starts a background sleep as its helper and records both pids. It
    // then runs the fake engine in the foreground, and if that ever returns it loops forever.
    std::ofstream(wrapper) << "#!/bin/sh\ntrap '' TERM\nsleep 600 &\necho $! > '" + folder + "/helper.pid'\necho $$ > '" +
                                  folder + "/engine.pid'\n'" + engine.program +
                                  "'\nwhile :; do sleep 1; done\n";
    // owner_all includes execute permission, which the tool needs to start the script as its
    // engine.
    fs::permissions(wrapper, fs::perms::owner_all);
    ChildProcess tool = startProcess({TOVARUNE_PGN_TOOL, "--analyse", "--engines", "1", "--engine", wrapper, "-o", "analysed.pgn",
                                      "game.pgn"},
                                     folder, {"XDG_CACHE_HOME=" + folder + "/cache"});
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Waits both for the engine's launch and for the wrapper's pid file, so the reads below find
    // every pid recorded.
    while ((startsOf(engine).empty() || readText(folder + "/engine.pid").empty()) &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_EQ(startsOf(engine).size(), 1u);
    // Three processes that must all end: the wrapper shell, its helper sleep and the fake engine
    // itself.
    const int processes[] = {std::stoi(readText(folder + "/engine.pid")), std::stoi(readText(folder + "/helper.pid")),
                             startsOf(engine)[0]};
    ::kill(tool.pid, SIGKILL);
    // SIGKILL cannot be caught, so whatever takes down the engine and its helper must have been
    // arranged by the tool before this point.
    EXPECT_EQ(waitForExit(tool, 5), -1);
    const auto killed = std::chrono::steady_clock::now();
    // The three processes are given up to three seconds to disappear or become zombies.
    const auto allGone = [&] { return std::all_of(std::begin(processes), std::end(processes), gone); };
    while (!allGone() && std::chrono::steady_clock::now() < killed + std::chrono::seconds(3))
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    for (int pid : processes)
        EXPECT_TRUE(gone(pid)) << pid << " is still running: " << readText("/proc/" + std::to_string(pid) + "/cmdline");
    EXPECT_FALSE(fs::exists(folder + "/analysed.pgn"));
    ::kill(-processes[0], SIGKILL);
}

TEST_F(PgnAnalyse, OptionsOutOfRangeAreRefused)
{
    // Each case should be refused with status 2 and one line of error. The cases are one step past
    // a bound (e.g. --depth 0 and 61, --nodes 999), a pairing of search limits, an empty or
    // non-numeric value, or an analysis option given without --analyse.
    const char* cases[] = {
        "--analyse --analyse-time 9",  "--analyse --analyse-time 60001", "--analyse --depth 0",
        "--analyse --depth 61",        "--analyse --depth x",            "--analyse --depth 5 --analyse-time 100",
        "--depth 5",                   "--engine stockfish",             "--analyse --list",
        "--analyse --engine=",
        "--analyse --nodes 999",       "--analyse --nodes 100000001",    "--analyse --nodes 5000 --depth 3",
        "--nodes 5000",                "--analyse --engines 0",
    };
    for (const char* arguments : cases) {
        const ToolRun result = run(std::string(arguments) + " -o out.pgn game.pgn");
        // The output file is checked first, so a refused command line is shown to write nothing.
        EXPECT_FALSE(fs::exists(folder + "/out.pgn")) << arguments;
        EXPECT_EQ(result.status, 2) << arguments;
        EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
    }
}

}  // namespace

namespace {

// The second game of the annotated fixtures: clocks, evaluations, the
// annotator's own marks and a comment of two.
std::string blitzGame()
{
    // Slices from the blitz game's Event tag up to the next "[Event", which is the start of the
    // following game.
    const std::string all = readText(TOVARUNE_SOURCE_DIR "/tests/pgn/annotated_games.pgn");
    const std::size_t start = all.find("[Event \"Rated Blitz game\"]");
    return all.substr(start, all.find("[Event", start + 1) - start);
}

// What an analysis adds taken out again, and the whitespace made one space.
std::string withoutEvaluations(std::string text)
{
    // Traced on "{[%eval 0.3] [%clk 0:02:58]}": removing the eval leaves "{ [%clk 0:02:58]}", and
    // the "{ " rule then gives "{[%clk 0:02:58]}". A comment that held only an eval ends as "{}"
    // and is removed together with its leading space.
    text = std::regex_replace(text, std::regex(R"(\[%eval [^\]]*\])"), "");
    // The accuracy tags are added by the analysis, so they go along with any whitespace that
    // follows them.
    text = std::regex_replace(text, std::regex(R"(\[(White|Black)Accuracy "[^"]*"\]\s*)"), "");
    text = std::regex_replace(text, std::regex(R"(\s+)"), " ");
    text = std::regex_replace(text, std::regex(R"(\{ )"), "{");
    text = std::regex_replace(text, std::regex(R"( \})"), "}");
    text = std::regex_replace(text, std::regex(R"( ?\{\})"), "");
    return text;
}

}  // namespace

TEST_F(PgnAnalyse, AnAnnotatedGameKeepsAllItHadWhenWrittenOverItself)
{
    const std::string original = blitzGame();
    std::ofstream(folder + "/game.pgn", std::ios::binary) << original;
    const chess::ConvertedGame game = *chess::convertGame(chess::readPgn(original).at(0), 1).game;
    // fens[i] is the position after i plies. fens[17] follows 9. c3 and fens[18] follows 9... Qe5.
    chess::Position position = game.start;
    std::vector<std::string> fens{chess::fenOf(position)};
    for (const chess::ConvertedMove& move : game.moves) {
        position = chess::applyMove(position, move.move);
        fens.push_back(chess::fenOf(position));
    }
    // Only the positions without an [%eval] are searched: the start, and after 9. c3 and 9... Qe5.
    const FakeEngine engine =
        writeFakeEngine(folder, {{fens[0], "cp 18", "e2e4"}, {fens[17], "cp 610", "a5e5"},
                                 {fens[18], "cp -600", "d4f3"}});
    // An analysis that fails leaves the game as it was.
    const FakeEngine dying = writeFakeEngine(makeTemporaryFolder("pgn-analyse-dying"), {}, FakeBehaviour::DiesAfterUci);
    // Reading and writing the same file through -o: a failed analysis must leave the input byte
    // for byte as it was.
    const ToolRun failed = run("--analyse --engine '" + dying.program + "' -o game.pgn game.pgn");
    EXPECT_EQ(failed.status, 1) << failed.err;
    EXPECT_EQ(readText(folder + "/game.pgn"), original);

    // The search is limited by --nodes here instead of time. Only the three positions given to
    // writeFakeEngine are answered.
    const ToolRun result = run("--analyse --engine '" + engine.program + "' --nodes 5000 -o game.pgn game.pgn");
    ASSERT_EQ(result.status, 0) << result.err;
    std::string analysed = readText(folder + "/game.pgn");
    std::string oneLine = analysed;
    std::replace(oneLine.begin(), oneLine.end(), '\n', ' ');
    // The evaluations the game gave stand as written; the new ones join the move's comment.
    EXPECT_NE(oneLine.find("2... d6 {[%eval 0.3] [%clk 0:02:58]}"), std::string::npos) << analysed;
    EXPECT_NE(oneLine.find("9. c3 {[%eval -6.10] [%clk 0:02:01]}"), std::string::npos) << analysed;
    EXPECT_NE(oneLine.find("9... Qe5 {[%eval -6.00]} 0-1"), std::string::npos) << analysed;
    EXPECT_NE(analysed.find("[WhiteAccuracy \""), std::string::npos) << analysed;
    // The annotator's marks stand; 7... Kxf7 lets the mate 7. Bxf7+ allowed
    // slip, and is marked by the engine.
    EXPECT_NE(oneLine.find("6. Bc4?? {"), std::string::npos) << analysed;
    EXPECT_NE(oneLine.find("7. Bxf7+?! {"), std::string::npos) << analysed;
    const std::size_t engineMark = oneLine.find("7... Kxf7 $2 ");
    ASSERT_NE(engineMark, std::string::npos) << analysed;
    // engineMark + 9 is the space before "$2", so erasing 3 characters removes " $2", the one
    // glyph the engine added. After that the two texts can be compared.
    oneLine.erase(engineMark + 9, 3);
    analysed = oneLine;
    // With evaluations, accuracy tags and the engine's glyph removed, nothing else may differ from
    // the original.
    EXPECT_EQ(withoutEvaluations(analysed), withoutEvaluations(original));
}
