/*
 * Tests analyseGame against the script engine from fake_engine, using 1. e4 e5 2. Nf3 Qh4 3. Nxh4
 * with a fixed answer for each position. Each test follows one path: scores turned to White's side
 * and moves judged, evaluations already known, the on-disk cache and its repair, score bounds,
 * cache merging under a file lock, engine failures and start errors, and judgeMoves on made-up
 * analyses. Most tests end with childrenOfThisProcess, so any path that leaves an engine or its
 * guard behind fails. startsOf counts engine starts, which is how a cache hit is told from a new
 * search.
 */
#include "tests/engine/fake_engine.h"
#include "tests/support/child_process.h"

#include "chess/fen.h"
#include "chess/game_conversion.h"
#include "chess/apply_move.h"
#include "tools/engine/analysis_cache.h"
#include "tools/engine/game_analysis.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

using namespace tovarune;
using namespace tovarune::engine;
namespace fs = std::filesystem;

namespace {

// 1. e4 e5 2. Nf3 Qh4 3. Nxh4: Black's second move hangs the queen.
chess::ConvertedGame hungQueen()
{
    const std::vector<chess::PgnGame> games = chess::readPgn("1. e4 e5 2. Nf3 Qh4 3. Nxh4 *");
    return *chess::convertGame(games.at(0), 1).game;
}

// Yields one FEN more than there are moves, the start first, so index k is the position before
// move k.
std::vector<std::string> fensOf(const chess::ConvertedGame& game)
{
    chess::Position position = chess::initialPosition();
    std::vector<std::string> fens{chess::fenOf(position)};
    for (const chess::ConvertedMove& move : game.moves) {
        position = chess::applyMove(position, move.move);
        fens.push_back(chess::fenOf(position));
    }
    return fens;
}

// The fake engine's view of hungQueen(), the side to move's, with the move
// it names in each position.
std::vector<FakeAnswer> hungQueenAnswers()
{
    const std::vector<std::string> fens = fensOf(hungQueen());
    // Scores are as the side to move sees them, so Black's positions 1, 3 and 5 carry the sign
    // opposite to White's. The final mate -5, with Black to move, is White mating in 5. Each best
    // move is the move played next, except at position 3, where b8c6 stands against the played
    // Qh4, and at position 5, where no move follows.
    return {{fens[0], "cp 20", "e2e4"},   {fens[1], "cp -20", "e7e5"},    {fens[2], "cp 25", "g1f3"},
            {fens[3], "cp -30", "b8c6"},  {fens[4], "cp 900", "f3h4"},    {fens[5], "mate -5", "g8f6"}};
}

class GameAnalysisTest : public testing::Test {
protected:
    // A new folder for each test keeps engine logs and cache files from carrying over between
    // tests.
    void SetUp() override { folder = makeTemporaryFolder("game-analysis"); }

    // A patience of 1 s keeps the failure tests short and 20 ms per move keeps searches quick. The
    // effort is also part of the cache key, written "movetime 20" in later tests.
    AnalysisRequest request(const FakeEngine& engine) const
    {
        AnalysisRequest asked;
        asked.engine.program = engine.program;
        asked.engine.patience = std::chrono::milliseconds(1000);
        asked.effort.moveTimeMs = 20;
        return asked;
    }

    // Always analyses hungQueen from the start position, so each outcome has six positions and
    // five moves.
    AnalysisOutcome analyse(const AnalysisRequest& asked) const
    {
        const chess::ConvertedGame game = hungQueen();
        return analyseGame(chess::initialPosition(), game.moves, asked);
    }

    std::string folder;
};

TEST_F(GameAnalysisTest, ScoresAndJudgementsFollowTheEngine)
{
    const FakeEngine engine = writeFakeEngine(folder, hungQueenAnswers());
    const AnalysisOutcome outcome = analyse(request(engine));
    ASSERT_TRUE(outcome.analysis) << outcome.error;
    const GameAnalysis& analysis = *outcome.analysis;
    // From White's side: Black's scores change sign.
    const std::vector<Evaluation> expected = {{false, 20}, {false, 20}, {false, 25},
                                              {false, 30}, {false, 900}, {true, 5}};
    ASSERT_EQ(analysis.positions.size(), expected.size());
    for (std::size_t k = 0; k < expected.size(); ++k)
        EXPECT_EQ(analysis.positions[k].evaluation, expected[k]) << "position " << k;
    // bestSan is derived from each position's best move: b8c6 gives Nc6, and f3h4 gives Nxh4
    // because it takes the queen.
    EXPECT_EQ(analysis.positions[3].bestSan, "Nc6");
    EXPECT_EQ(analysis.positions[4].bestSan, "Nxh4");

    // Only the queen move is a Blunder. In winChance terms Black's chance falls from about 47 at
    // +30 to about 3.5 at +900. Nxh4 equals the engine's own f3h4, so no better move is offered
    // for it.
    ASSERT_EQ(analysis.moves.size(), 5u);
    const Judgement judged[] = {Judgement::Good, Judgement::Good, Judgement::Good, Judgement::Blunder,
                                Judgement::Good};
    for (std::size_t k = 0; k < 5; ++k)
        EXPECT_EQ(analysis.moves[k].judgement, judged[k]) << "move " << k;
    const MoveVerdict& blunder = analysis.moves[3];
    ASSERT_TRUE(blunder.better);
    // The better move is the engine's best in the position before the blunder, given both as
    // squares and as SAN.
    EXPECT_EQ(chess::squareName(blunder.better->from) + chess::squareName(blunder.better->to), "b8c6");
    EXPECT_EQ(blunder.betterSan, "Nc6");
    EXPECT_FALSE(analysis.moves[4].better);
    // Empty even of zombies, so the engine was stopped and waited for.
    EXPECT_TRUE(childrenOfThisProcess().empty());
}

TEST_F(GameAnalysisTest, KnownEvaluationsAreUsedAsTheyAre)
{
    const FakeEngine engine = writeFakeEngine(folder, hungQueenAnswers());
    AnalysisRequest asked = request(engine);
    // known has five entries for six positions. Given entries are used as they are, and nullopt
    // ones go to the engine, as the 25 at position 2 shows.
    asked.known = {std::nullopt, Evaluation{false, 44}, std::nullopt, std::nullopt, Evaluation{true, 3}};
    const AnalysisOutcome outcome = analyse(asked);
    ASSERT_TRUE(outcome.analysis) << outcome.error;
    EXPECT_EQ(outcome.analysis->positions[1].evaluation, (Evaluation{false, 44}));
    EXPECT_EQ(outcome.analysis->positions[4].evaluation, (Evaluation{true, 3}));
    EXPECT_EQ(outcome.analysis->positions[2].evaluation, (Evaluation{false, 25}));

    // A game whose every position is known needs no engine at all.
    const FakeEngine unused = writeFakeEngine(makeTemporaryFolder("game-analysis-unused"), {});
    asked = request(unused);
    // With all six positions known the engine is never started, so its log stays empty.
    asked.known.assign(6, Evaluation{false, 0});
    EXPECT_TRUE(analyse(asked).analysis);
    EXPECT_EQ(startsOf(unused).size(), 0u);
}

TEST_F(GameAnalysisTest, ASecondAnalysisComesFromTheCache)
{
    const FakeEngine engine = writeFakeEngine(folder, hungQueenAnswers());
    AnalysisRequest asked = request(engine);
    // The cache sits in a subfolder the test never creates; the empty warning shows writing it
    // raised no complaint.
    asked.cachePath = folder + "/cache/analysis.tsv";
    const AnalysisOutcome first = analyse(asked);
    ASSERT_TRUE(first.analysis) << first.error;
    EXPECT_EQ(first.warning, "");
    const AnalysisOutcome second = analyse(asked);
    ASSERT_TRUE(second.analysis) << second.error;
    // One start for two analyses: the second took every position from the cache, best moves
    // included, and derived betterSan from them again.
    EXPECT_EQ(startsOf(engine).size(), 1u);
    for (std::size_t k = 0; k < first.analysis->positions.size(); ++k) {
        EXPECT_EQ(second.analysis->positions[k].evaluation, first.analysis->positions[k].evaluation) << k;
        EXPECT_EQ(second.analysis->positions[k].best, first.analysis->positions[k].best) << k;
    }
    EXPECT_EQ(second.analysis->moves[3].betterSan, "Nc6");

    // Another effort is another key.
    asked.effort.moveTimeMs = 30;
    ASSERT_TRUE(analyse(asked).analysis);
    // The key includes the effort, so movetime 30 misses every entry and starts the engine a
    // second time.
    EXPECT_EQ(startsOf(engine).size(), 2u);
}

TEST_F(GameAnalysisTest, ADamagedCacheIsIgnored)
{
    const FakeEngine engine = writeFakeEngine(folder, hungQueenAnswers());
    AnalysisRequest asked = request(engine);
    asked.cachePath = folder + "/analysis.tsv";
    const std::string start = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -";
    // A line holds FEN, program, effort, score and best move, separated by tabs; the FEN here
    // stops after the en passant field.
    const std::string key = "\t" + engine.program + "\tmovetime 20\t";
    // Refused lines, in order: binary garbage, a FEN that does not parse, a score that does not
    // parse, an impossible square, no move field, and a last line with a trailing dot and no
    // newline.
    std::ofstream(asked.cachePath, std::ios::binary)
        << std::string("\0\xff\x01garbage\n", 11) << start + key + "0.77\te2e4\n"  // kept: a sound line
        << "not a fen" + key + "0.10\te2e4\n" << start + key + "lots\te2e4\n" << start + key + "0.10\tz9z9\n"
        << start + key + "0.10\n" << "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq -" + key + "5.";
    const AnalysisOutcome outcome = analyse(asked);
    ASSERT_TRUE(outcome.analysis) << outcome.error;
    EXPECT_EQ(outcome.analysis->positions[0].evaluation, (Evaluation{false, 77}));
    // The only line for position 1 was the trailing-dot one, so its 20 comes from the engine,
    // while position 0 keeps the cached 77.
    EXPECT_EQ(outcome.analysis->positions[1].evaluation, (Evaluation{false, 20}));
    EXPECT_EQ(startsOf(engine).size(), 1u);

    // The table written back holds only sound lines: a second run needs no engine.
    ASSERT_TRUE(analyse(asked).analysis);
    // Still one start, so the rewritten table covers all six positions.
    EXPECT_EQ(startsOf(engine).size(), 1u);
}

TEST_F(GameAnalysisTest, ACachedMoveTheOtherPositionHasIsAskedAgainAndDropped)
{
    // Sound lines but for their move: illegal in the start, or in the
    // position after 1. e4, where it is White's move of the start.
    struct Case {
        std::string fen;
        std::string line;
        std::size_t position;
        Evaluation engines;
    };
    const std::vector<std::string> fens = fensOf(hungQueen());
    const Case cases[] = {
        {fens[0], "0.77\te2e5", 0, {false, 20}},
        {fens[1], "0.50\te2e4", 1, {false, 20}},
        {fens[3], "#3\te1e8", 3, {false, 30}},
    };
    for (const Case& c : cases) {
        // Each case gets its own engine and cache file, so startsOf and the entry count speak for
        // that case alone.
        const FakeEngine engine = writeFakeEngine(makeTemporaryFolder("cache-illegal"), hungQueenAnswers());
        AnalysisRequest asked = request(engine);
        asked.cachePath = folder + "/" + std::to_string(c.position) + "/analysis.tsv";
        std::filesystem::create_directories(folder + "/" + std::to_string(c.position));
        // cacheKey builds the same prefix the analysis looks up, so the line is found and its move
        // is tested against that position.
        const std::string key = cacheKey(c.fen, engine.program, "movetime 20");
        std::ofstream(asked.cachePath, std::ios::binary) << key + "\t" + c.line + "\n";
        const AnalysisOutcome outcome = analyse(asked);
        ASSERT_TRUE(outcome.analysis) << outcome.error;
        EXPECT_EQ(outcome.analysis->positions[c.position].evaluation, c.engines) << c.line;
        // The refused line is gone from the rewritten file, and the table holds one entry for each
        // of the six positions.
        EXPECT_EQ(readText(asked.cachePath).find(c.line), std::string::npos) << readText(asked.cachePath);
        EXPECT_EQ(readCache(asked.cachePath).entries.size(), 6u);

        // The table now answers every position.
        ASSERT_TRUE(analyse(asked).analysis);
        // Still one start: the entry written in place of the bad line is accepted.
        EXPECT_EQ(startsOf(engine).size(), 1u) << c.line;
    }
}

TEST_F(GameAnalysisTest, ScoresBeyondAnyGameAreBounded)
{
    // The engine's own scores, the side to move's: turning Black's to
    // White's once overflowed.
    std::vector<FakeAnswer> answers = hungQueenAnswers();
    // These are the limits of a 32-bit int. Positions 1 and 3 are Black's, so their sign is turned
    // on the way to White's side.
    answers[1].score = "cp -2147483648";
    answers[3].score = "mate -2147483648";
    answers[4].score = "cp 2147483647";
    const FakeEngine engine = writeFakeEngine(folder, answers);
    AnalysisRequest asked = request(engine);
    asked.cachePath = folder + "/analysis.tsv";
    const std::vector<std::string> fens = fensOf(hungQueen());
    // The cached lines for positions 0 and 2 are out of range too. Their results, mate -1000 and
    // 100000 instead of the engine's 20 and 25, show the lines were read and bounded.
    std::ofstream(asked.cachePath, std::ios::binary)
        << cacheKey(fens[0], engine.program, "movetime 20") + "\t#-2147483648\te2e4\n"
        << cacheKey(fens[2], engine.program, "movetime 20") + "\t999999.99\tg1f3\n";
    const AnalysisOutcome outcome = analyse(asked);
    ASSERT_TRUE(outcome.analysis) << outcome.error;
    // Centipawns are held within 100000 and mate lengths within 1000 either way; position 5's mate
    // 5 is untouched.
    const Evaluation expected[] = {{true, -1000}, {false, 100000}, {false, 100000},
                                   {true, 1000},  {false, 100000}, {true, 5}};
    for (std::size_t k = 0; k < 6; ++k)
        EXPECT_EQ(outcome.analysis->positions[k].evaluation, expected[k]) << "position " << k;
    const std::string table = readText(asked.cachePath);
    // No unbounded value is written back to the table.
    EXPECT_EQ(table.find("2147483"), std::string::npos) << table;
}

TEST(AnalysisCacheTest, TwoWritersKeepEachOthersAnswers)
{
    const std::string path = makeTemporaryFolder("cache-merge") + "/analysis.tsv";
    const std::string start = chess::fenOf(chess::initialPosition());
    const std::string key = cacheKey(start, "/e", "depth 5");
    const std::string other = cacheKey(start, "/e", "depth 6");
    const std::string third = cacheKey(start, "/e", "depth 7");
    // Both caches are read before either writes. The second write keeping the first one's entry
    // shows writeCache merges with the file's current content instead of replacing it.
    AnalysisCache first = readCache(path);
    AnalysisCache second = readCache(path);
    remember(first, key, {{false, 10}, "e2e4"});
    remember(second, other, {{false, 20}, "d2d4"});
    ASSERT_EQ(writeCache(path, first), "");
    ASSERT_EQ(writeCache(path, second), "");
    AnalysisCache both = readCache(path);
    ASSERT_EQ(both.entries.size(), 2u);
    EXPECT_EQ(recall(both, key)->bestMove, "e2e4");
    EXPECT_EQ(recall(both, other)->bestMove, "d2d4");

    // A key forgotten by one writer leaves the file; the rest stays.
    forget(both, key);
    remember(both, third, {{true, 2}, "g1f3"});
    ASSERT_EQ(writeCache(path, both), "");
    const AnalysisCache after = readCache(path);
    EXPECT_EQ(recall(after, key), nullptr);
    // With key forgotten and third added, two entries remain: other and third.
    EXPECT_EQ(after.entries.size(), 2u);

    // While another holds the lock beside it, the file waits.
    const int lock = ::open((path + ".lock").c_str(), O_RDWR);
    ASSERT_GE(lock, 0);
    ASSERT_EQ(::flock(lock, LOCK_EX), 0);
    AnalysisCache waiting;
    remember(waiting, key, {{false, 30}, "c2c4"});
    std::string written = "not yet";
    std::thread writer([&] { written = writeCache(path, waiting); });
    // After 300 ms the writer is still blocked on the lock, so the table keeps two entries.
    // written is read only after join.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(readCache(path).entries.size(), 2u);
    ::close(lock);
    writer.join();
    EXPECT_EQ(written, "");
    // The waiting cache started empty, yet the file ends with three entries: the two on disk plus
    // its own key.
    EXPECT_EQ(readCache(path).entries.size(), 3u);
}

TEST_F(GameAnalysisTest, AnEngineThatFailsEndsInTheStatedTimeAndLeavesNoProcess)
{
    struct Case {
        FakeBehaviour behaviour;
        std::string message;
    };
    // Messages are matched as substrings, so each case fixes only the named cause. "within 1 s"
    // comes from the 1000 ms patience that request sets.
    const Case cases[] = {
        {FakeBehaviour::HangsOnGo, "fake-engine gave no answer during the analysis within 1 s"},
        {FakeBehaviour::DiesAfterUci, "fake-engine ended "},
        {FakeBehaviour::Silent, "fake-engine gave no answer after \"uci\" within 1 s; it is not a UCI engine"},
        {FakeBehaviour::Vanishes, "fake-engine ended"},
    };
    for (const Case& c : cases) {
        // A fresh folder per case keeps each engine's program and log apart.
        const FakeEngine engine = writeFakeEngine(makeTemporaryFolder("failing-engine"), hungQueenAnswers(),
                                                  c.behaviour);
        const auto started = std::chrono::steady_clock::now();
        const AnalysisOutcome outcome = analyse(request(engine));
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
        EXPECT_FALSE(outcome.analysis);
        EXPECT_NE(outcome.error.find(c.message), std::string::npos) << outcome.error;
        // The patience of 1 s, then half a second each for quit and SIGTERM.
        EXPECT_LT(took.count(), 4.0) << outcome.error;
        EXPECT_TRUE(childrenOfThisProcess().empty()) << outcome.error;
    }
}

TEST_F(GameAnalysisTest, TheEnginesGuardHoldsNoFileAndEndsWithIt)
{
    const FakeEngine fake = writeFakeEngine(folder, hungQueenAnswers());
    UciEngine engine;
    EngineSettings settings;
    settings.program = fake.program;
    // An empty string means success; startEngine has then filled in the engine's pid and its
    // guard's.
    ASSERT_EQ(startEngine(settings, engine), "");
    ASSERT_GT(engine.guard, 0);
    // Holding a pipe of ours would keep a reader of it waiting.
    const std::filesystem::path files = "/proc/" + std::to_string(engine.guard) + "/fd";
    // Settled means the guard holds no open descriptors and has joined the process group whose id
    // is the engine's pid.
    const auto settled = [&] { return std::filesystem::is_empty(files) && ::getpgid(engine.guard) == engine.pid; };
    // The guard settles on its own; a loaded machine may run it late.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!settled() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_TRUE(std::filesystem::is_empty(files));
    EXPECT_EQ(::getpgid(engine.guard), engine.pid);
    // stopEngine ends the guard along with the engine, marks it -1 and leaves no child behind.
    stopEngine(engine);
    EXPECT_EQ(engine.guard, -1);
    EXPECT_TRUE(childrenOfThisProcess().empty());
}

TEST_F(GameAnalysisTest, AProgramThatRepeatsItsInputIsNotAnEngine)
{
    AnalysisRequest asked;
    // cat echoes "uci" back, which the analysis tells apart from a silent program and reports
    // under the base name. No patience is set here, so the default applies.
    asked.engine.program = "/bin/cat";
    asked.effort.moveTimeMs = 20;
    const AnalysisOutcome outcome = analyse(asked);
    EXPECT_FALSE(outcome.analysis);
    EXPECT_EQ(outcome.error, "cat repeats what it is sent; it is not a UCI engine");
    EXPECT_TRUE(childrenOfThisProcess().empty());
}

TEST_F(GameAnalysisTest, AnEngineThatCannotStartIsReported)
{
    struct Case {
        std::string name;
        std::string script;  // empty: no file
        std::string error;   // after "cannot start PATH: "
    };
    // Covers a missing file, a #! line naming a missing interpreter with an argument, the same
    // after a space and with a CRLF ending, and an empty #! line, which gets the system's own
    // error text.
    const Case cases[] = {
        {"missing", "", "No such file or directory"},
        {"no-interpreter", "#!/usr/bin/nothere -q\nuci\n", "its interpreter /usr/bin/nothere is missing"},
        {"no-interpreter-crlf", "#! /opt/none/engine\r\n", "its interpreter /opt/none/engine is missing"},
        {"empty-interpreter", "#!\n", "Exec format error"},
    };
    for (const Case& c : cases) {
        AnalysisRequest asked;
        asked.engine.program = folder + "/" + c.name;
        asked.effort.moveTimeMs = 20;
        if (!c.script.empty()) {
            std::ofstream(asked.engine.program) << c.script;
            // owner_all makes the script executable, so each failure comes from its interpreter
            // line and not from permissions.
            std::filesystem::permissions(asked.engine.program, std::filesystem::perms::owner_all);
        }
        const AnalysisOutcome outcome = analyse(asked);
        EXPECT_FALSE(outcome.analysis);
        // In each case the error names the full path after "cannot start"; the case supplies only
        // the cause.
        EXPECT_EQ(outcome.error, "cannot start " + asked.engine.program + ": " + c.error);
        EXPECT_TRUE(childrenOfThisProcess().empty());
    }
}

TEST_F(GameAnalysisTest, AnIllegalBestMoveIsAnError)
{
    std::vector<FakeAnswer> answers = hungQueenAnswers();
    // e2e5 is not legal from the start, so the analysis fails instead of judging with it.
    answers[0].bestMove = "e2e5";
    const FakeEngine engine = writeFakeEngine(folder, answers);
    const AnalysisOutcome outcome = analyse(request(engine));
    EXPECT_FALSE(outcome.analysis);
    EXPECT_NE(outcome.error.find("named an illegal move, e2e5"), std::string::npos) << outcome.error;
    EXPECT_TRUE(childrenOfThisProcess().empty());
}

// An engine that names another move when started again, at the same nodes.
TEST_F(GameAnalysisTest, AnEngineThatIsNotRepeatableByNodesIsRefused)
{
    std::vector<FakeAnswer> answers = hungQueenAnswers();
    const FakeEngine first = writeFakeEngine(folder, answers);
    answers[0].bestMove = "d2d4";
    const FakeEngine later = writeFakeEngine(makeTemporaryFolder("game-analysis-later"), answers);
    const std::string wrapper = folder + "/changing-engine";
    // mkdir succeeds only once, so the first start runs the engine whose best at the start is e2e4
    // and every later start runs the one naming d2d4.
    std::ofstream(wrapper) << "#!/bin/sh\nif mkdir '" + folder + "/started' 2>/dev/null; then exec '" +
                                  first.program + "'; fi\nexec '" + later.program + "'\n";
    fs::permissions(wrapper, fs::perms::owner_all);
    AnalysisRequest asked = request(first);
    asked.engine.program = wrapper;
    // Effort by 5000 nodes. The error quoting both engines' answers shows the analysis started the
    // engine again and compared the two.
    asked.effort = {0, 0, 5000};
    const AnalysisOutcome outcome = analyse(asked);
    EXPECT_FALSE(outcome.analysis);
    // The error gives the program's base name, the node count, both answers with scores in
    // evalText form, and the FEN of the start.
    EXPECT_EQ(outcome.error, "changing-engine is not repeatable: at 5000 nodes it gave e2e4 0.20, then d2d4 0.20, for " +
                                 chess::fenOf(chess::initialPosition()));
    EXPECT_TRUE(childrenOfThisProcess().empty());

    // The same engine by time is not asked twice: a time limit is not meant to repeat.
    fs::remove(folder + "/started");
    // With the marker gone, the first start again runs the e2e4 engine.
    asked.effort = {20, 0, 0};
    EXPECT_TRUE(analyse(asked).analysis);
}

TEST(JudgeMovesTest, ACheckmateWinsAndAMissedMateIsABlunder)
{
    const chess::ConvertedGame game =
        *chess::convertGame(chess::readPgn("1. f3 e5 2. g4 Qh4# 0-1").at(0), 1).game;
    // Five positions for four moves. makeSquare takes file then rank from zero, so (3,7) to (7,3)
    // is d8h4, the Qh4# played.
    std::vector<PositionAnalysis> positions(5);
    positions[0].evaluation = Evaluation{false, 0};
    positions[1].evaluation = Evaluation{false, -60};
    positions[2].evaluation = Evaluation{false, -80};
    positions[3].evaluation = Evaluation{true, -1};
    positions[3].best = chess::Move{chess::makeSquare(3, 7), chess::makeSquare(7, 3)};
    positions[3].bestSan = "Qh4#";
    // positions[4]: checkmate on the board, no evaluation.
    std::vector<MoveVerdict> verdicts = judgeMoves(game.moves, positions);
    ASSERT_EQ(verdicts.size(), 4u);
    EXPECT_EQ(verdicts[2].judgement, Judgement::Blunder);  // 2. g4 lets Black mate
    EXPECT_EQ(verdicts[3].judgement, Judgement::Good);     // the mate itself
    // A drop of zero or less: the mate cost the mover nothing, although position 4 has no
    // evaluation.
    EXPECT_LE(verdicts[3].drop, 0);

    // Had Black played anything else from a mate in one (here: the engine
    // had named another move), the mate was missed.
    positions[3].best = chess::Move{chess::makeSquare(3, 7), chess::makeSquare(4, 6)};
    positions[4].evaluation = Evaluation{false, 0};
    verdicts = judgeMoves(game.moves, positions);
    EXPECT_EQ(verdicts[3].judgement, Judgement::Blunder);
}

// One move judged from made-up analyses of the positions before and after
// it, as the engine's side to move sees them turned to White's.
TEST(JudgeMovesTest, MatesAndTheEnginesOwnMove)
{
    const chess::ConvertedGame game = *chess::convertGame(chess::readPgn("1. e4 *").at(0), 1).game;
    const chess::Move played = game.moves[0].move;
    // (3,1) to (3,3) is d2d4, matching the bestSan "d4" set below.
    const chess::Move other{chess::makeSquare(3, 1), chess::makeSquare(3, 3)};
    struct Case {
        const char* name;
        Evaluation before;
        std::optional<Evaluation> after;
        chess::Move best;
        Judgement judgement;
        bool better;
    };
    // Across these cases better is set for exactly the Mistake and Blunder verdicts. For the plain
    // inaccuracy, White's winChance goes from about 54.6 at +50 to about 44.5 at -60, a fall just
    // past 10.
    const Case cases[] = {
        {"the engine's own move, scored lower by the next search", {false, 300}, Evaluation{false, -400}, played,
         Judgement::Good, false},
        {"a mate allowed from a position bad but not lost", {false, -700}, Evaluation{true, -4}, other,
         Judgement::Blunder, true},
        {"a mate found, then let slip for a won position", {true, 3}, Evaluation{false, 600}, other,
         Judgement::Mistake, true},
        {"a mate found, then a slower one", {true, 2}, Evaluation{true, 5}, other, Judgement::Good, false},
        {"a mate against the mover, then one sooner", {true, -6}, Evaluation{true, -2}, other, Judgement::Good,
         false},
        {"a mate against the mover, the next search sees none", {true, -6}, Evaluation{false, -900}, other,
         Judgement::Good, false},
        {"a plain blunder", {false, 50}, Evaluation{false, -500}, other, Judgement::Blunder, true},
        {"a plain inaccuracy", {false, 50}, Evaluation{false, -60}, other, Judgement::Inaccuracy, false},
    };
    for (const Case& c : cases) {
        std::vector<PositionAnalysis> positions(2);
        positions[0].evaluation = c.before;
        positions[0].best = c.best;
        // positions[0].best decides whether the played e4 counts as the engine's own move.
        positions[0].bestSan = "d4";
        positions[1].evaluation = c.after;
        const std::vector<MoveVerdict> verdicts = judgeMoves(game.moves, positions);
        ASSERT_EQ(verdicts.size(), 1u) << c.name;
        EXPECT_EQ(verdicts[0].judgement, c.judgement) << c.name << ", drop " << verdicts[0].drop;
        EXPECT_EQ(verdicts[0].better.has_value(), c.better) << c.name;
    }
}

}  // namespace
