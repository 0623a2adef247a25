#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include "chess/game_conversion.h"
#include "tools/presentation/game_display.h"
#include "tests/support/child_process.h"
#include "tools/game/game_input.h"
#include "tools/game/opening_table.h"
#include "tools/process/stop_signals.h"

// The opening a title card names, found in pgn-extract's ECO table (or the
// table TOVARUNE_ECO_TABLE names) by the positions the game reaches.

namespace {

namespace chess = tovarune::chess;

const std::string samplePath = TOVARUNE_SOURCE_DIR "/data/sample.pgn";

// Points the tools at another table for one test.
class OpeningTest : public testing::Test {
protected:
    void useTable(const std::string& path) { ::setenv("TOVARUNE_ECO_TABLE", path.c_str(), 1); }
    void TearDown() override { ::unsetenv("TOVARUNE_ECO_TABLE"); }
};

std::string writeFile(const std::string& name, const std::string& text)
{
    const std::string path = makeTemporaryFolder("opening-table") + "/" + name;
    std::ofstream(path) << text;
    return path;
}

GameRecord recordOfFile(const std::string& path)
{
    const GameInputResult result = loadGameInput(path, 1, MissingScript::Refused);
    EXPECT_EQ(result.error, "");
    return result.input.value().record.value();
}

std::string openingOf(const OpeningTable& table, const std::string& pgn)
{
    const std::vector<chess::PgnGame> games = chess::readPgn(pgn);
    const chess::Conversion conversion = chess::convertGame(games.at(0), 1);
    return openingLine(table, games[0], conversion.game.value());
}

const std::string sampleOpening = "C41 Philidor's defence";

const std::string smallTable = "[ECO \"C20\"]\n[Opening \"King's pawn game\"]\n\n1. e4 e5 *\n\n"
                               "[ECO \"C40\"]\n[Opening \"King's knight\"]\n\n1. e4 e5 2. Nf3 *\n";

// Runs `work` in a child process: its exit status, or -1 when it has not
// ended within `seconds` (it is killed then).
int inChild(double seconds, const std::function<int()>& work)
{
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0)
        ::_exit(work());
    ChildProcess child;
    child.pid = pid;
    return waitForExit(child, seconds);
}

// 0 when the table at `path` is read, in good time, as naming nothing.
int namesNothing(const std::string& path)
{
    return readOpeningTable(path).byPosition.empty() ? 0 : 1;
}

TEST_F(OpeningTest, TheSampleGamesTitleCardNamesItsOpening)
{
    const GameRecord record = recordOfFile(samplePath);
    EXPECT_EQ(record.opening, sampleOpening);
    const Card card = titleCard(record);
    ASSERT_FALSE(card.lines.empty());
    EXPECT_EQ(card.lines.back(), sampleOpening);
}

TEST_F(OpeningTest, ATransposedMoveOrderFindsItToo)
{
    const std::string path = writeFile("transposed.pgn", "[White \"A\"]\n\n1. Nf3 d6 2. e4 e5 3. d4 Bg4 *\n");
    EXPECT_EQ(recordOfFile(path).opening, sampleOpening);
}

TEST_F(OpeningTest, WithoutTheTableTheCardHasNoOpeningLine)
{
    useTable("/nonexistent/eco.pgn");
    const GameRecord record = recordOfFile(samplePath);
    EXPECT_EQ(record.opening, "");
    EXPECT_EQ(titleCard(record).lines,
              (std::vector<std::string>{"Paul Morphy \u2013 Duke Karl of Brunswick and Count Isouard", "Paris", "1858"}));
}

TEST_F(OpeningTest, AnUnreadableTableNamesNothing)
{
    // A folder opens but does not read.
    useTable(makeTemporaryFolder("eco-folder"));
    EXPECT_EQ(recordOfFile(samplePath).opening, "");
}

// A small table of our own: the deepest position the game reaches wins, the
// game's own tags win over it, and a position named twice keeps its first name.
TEST_F(OpeningTest, TheGamesTagsAndTheDeepestPositionDecide)
{
    const OpeningTable table = readOpeningTable(writeFile(
        "eco.pgn", "{header}\n[ECO \"C20\"]\n[Opening \"King's pawn game\"]\n\n1. e4 e5 *\n\n"
                   "[ECO \"C40\"]\n[Opening \"King's knight\"]\n\n1. e4 e5 2. Nf3 *\n\n"
                   "[ECO \"C44\"]\n[Opening \"Again\"]\n\n1. Nf3 e5 2. e4 *\n\n"
                   "[ECO \"B00\"]\n[Opening \"Broken\"]\n\n1. e4 e4 *\n\n"
                   "[ECO \"C60\"]\n[Opening \"Ruy Lopez\"]\n[Variation \"main\"]\n\n1. e4 e5 2. Nf3 Nc6 3. Bb5 *\n"));
    EXPECT_EQ(table.byPosition.size(), 3u);
    const struct {
        std::string pgn;
        std::string opening;
    } cases[] = {
        {"1. e4 e5 2. Nf3 Nc6 3. Bb5 a6 *", "C60 Ruy Lopez, main"},
        {"1. e4 e5 2. Nf3 Nc6 3. Bc4 *", "C40 King's knight"},
        {"1. Nf3 e5 2. e4 *", "C40 King's knight"},
        {"1. e4 c5 *", ""},
        {"[ECO \"C20\"]\n1. e4 e5 2. Nf3 Nc6 3. Bb5 *", "C20 King's pawn game"},
        {"[ECO \"A00\"]\n1. e4 e5 *", ""},
        {"[ECO \"B99\"]\n[Opening \"Own name\"]\n[Variation \"own line\"]\n1. e4 e5 *", "B99 Own name, own line"},
        {"[Opening \"Named only\"]\n1. e4 e5 *", "Named only"},
        {"[ECO \"?\"]\n[Opening \"?\"]\n1. e4 e5 *", "C20 King's pawn game"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(openingOf(table, c.pgn), c.opening) << c.pgn;
}

// Only a regular file no larger than a table is read: a device that never
// ends, or a FIFO that never closes, held a tool for good and deaf to Ctrl-C,
// and a large file took memory far beyond its size.
TEST_F(OpeningTest, OnlyARegularFileOfATablesSizeIsRead)
{
    const std::string folder = makeTemporaryFolder("eco-kinds");
    const std::string fifo = folder + "/eco.fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // A writer that has written a table and never closes.
    const int writer = ::open(fifo.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(writer, 0);
    ASSERT_EQ(::write(writer, smallTable.data(), smallTable.size()), static_cast<ssize_t>(smallTable.size()));
    const std::string padding = "{" + std::string(MAX_OPENING_TABLE_BYTES, 'x') + "}\n";
    const std::string oversized = writeFile("oversized.pgn", smallTable + padding);
    for (const std::string& path : {std::string("/dev/urandom"), std::string("/dev/zero"), fifo, oversized})
        EXPECT_EQ(inChild(10, [&] { return namesNothing(path); }), 0) << path;
    ::close(writer);
    // A table of the same text, padded to just within the bound, is read.
    const std::string within =
        writeFile("within.pgn", smallTable + "{" + std::string(MAX_OPENING_TABLE_BYTES - smallTable.size() - 3, 'x') +
                                    "}\n");
    ASSERT_EQ(std::filesystem::file_size(within), MAX_OPENING_TABLE_BYTES);
    EXPECT_EQ(readOpeningTable(within).byPosition.size(), 2u);
}

// A stop signal while the table is read ends the reading, naming nothing.
TEST_F(OpeningTest, AStopSignalEndsTheReading)
{
    const std::string table = writeFile("eco.pgn", smallTable);
    EXPECT_EQ(readOpeningTable(table).byPosition.size(), 2u);
    EXPECT_EQ(inChild(10,
                      [&] {
                          installStopSignals();
                          std::raise(SIGINT);
                          return namesNothing(table);
                      }),
              0);
}

// A line far deeper than any opening is left out, so one long game cannot
// fill memory with the positions along it.
TEST_F(OpeningTest, ALineDeeperThanAnOpeningIsLeftOut)
{
    std::string shuffle;
    const char* knights[] = {"Nf3", "Nf6", "Ng1", "Ng8"};
    for (int ply = 0; ply < 5000; ++ply)
        shuffle += (ply % 2 == 0 ? std::to_string(ply / 2 + 1) + ". " : std::string()) + knights[ply % 4] + " ";
    const OpeningTable table = readOpeningTable(
        writeFile("deep.pgn", smallTable + "\n[ECO \"A00\"]\n[Opening \"Deep\"]\n\n" + shuffle + "2501. d4 *\n"));
    EXPECT_EQ(table.byPosition.size(), 2u);
}

// The table's lines are played from the standard array: a game from a
// set-up position (a Chess960 array too) is not named by them, though its
// own tags still name it.
TEST_F(OpeningTest, AGameFromASetUpPositionIsNotNamedByTheTable)
{
    const OpeningTable table = readOpeningTable(writeFile("eco.pgn", smallTable));
    const std::string chess960 = "[Variant \"Chess960\"]\n[FEN \"bbqnnrkr/pppppppp/8/8/8/8/PPPPPPPP/BBQNNRKR w HFhf - 0 1\"]\n";
    const struct {
        std::string pgn;
        std::string opening;
    } cases[] = {
        {chess960 + "1. e4 e5 2. Nf3 *", ""},
        {chess960 + "[ECO \"A00\"]\n[Opening \"Own name\"]\n1. e4 e5 *", "A00 Own name"},
        {"[FEN \"r1bqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1\"]\n1. e4 e5 *", ""},
        {"[FEN \"rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1\"]\n1... e5 2. Nf3 *", ""},
        // The standard array written out is no set-up.
        {"[FEN \"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1\"]\n1. e4 e5 *", "C20 King's pawn game"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(openingOf(table, c.pgn), c.opening) << c.pgn;
}

// However long the tags, the line is short enough to hand to a recording's
// parts, cut at a character.
TEST_F(OpeningTest, AHugeOpeningTagIsCutShort)
{
    const OpeningTable table;
    std::string name;
    for (int i = 0; i < 30000; ++i)
        name += "\u00C9";
    const std::string line = openingOf(table, "[Opening \"" + name + "\"]\n1. e4 *");
    EXPECT_EQ(line, name.substr(0, 400) + "\u2026");
}

}  // namespace
