#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>

#include "chess/apply_move.h"
#include "chess/fen.h"
#include "chess/game_conversion.h"
#include "chess/move_script.h"
#include "tools/presentation/game_timeline.h"
#include "tests/engine/fake_engine.h"
#include "tests/support/child_process.h"
#include "tests/support/recorder_run.h"
#include "tools/game/game_record_of.h"

// The recorder with an engine's analysis: the engine's marks shown as a
// game's own, failures that end the recording or only warn, a stop, and a
// recording in parts that runs the engine once.

namespace fs = std::filesystem;
namespace chess = tovarune::chess;

namespace {

const std::string GAME = "[White \"A\"]\n[Black \"B\"]\n\n1. e4 e5 2. Nf3 Qh4 3. Nxh4 *\n";
// The same game with its fourth move marked a blunder by an annotator.
const std::string MARKED = "[White \"A\"]\n[Black \"B\"]\n\n1. e4 e5 2. Nf3 Qh4 $4 3. Nxh4 *\n";
constexpr std::size_t BLUNDER = 3;

// The same game annotated by hand with what the engine below says: its
// evaluations, the blunder's mark and, in blue, the move it would have played.
const std::string ANNOTATED = "[White \"A\"]\n[Black \"B\"]\n\n1. e4 {[%eval 0.30]} e5 {[%eval 0.25]} "
                              "2. Nf3 {[%eval 0.20]} Qh4 $4 {[%eval 9.00] [%cal Bb8c6]} 3. Nxh4 {[%eval 9.10]} *\n";

// Scores from White's side, in centipawns, for each position of the game,
// and the engine's best moves: Nc6 instead of the blunder.
std::vector<FakeAnswer> answers(const char* bestBeforeBlunder = "b8c6")
{
    const chess::ConvertedGame game = *chess::convertGame(chess::readPgn(GAME).at(0), 1).game;
    const int white[] = {20, 30, 25, 20, 900, 910};
    const char* best[] = {"e2e4", "e7e5", "g1f3", bestBeforeBlunder, "f3h4", "b8c6"};
    std::vector<FakeAnswer> result;
    chess::Position position = game.start;
    for (std::size_t k = 0; k <= game.moves.size(); ++k) {
        if (k > 0)
            position = chess::applyMove(position, game.moves[k - 1].move);
        const int score = position.sideToMove == chess::Color::White ? white[k] : -white[k];
        result.push_back({chess::fenOf(position), "cp " + std::to_string(score), best[k]});
    }
    return result;
}

struct AnalyseFolder {
    std::string path = makeReplayFolder("");
    AnalyseFolder()
    {
        std::ofstream(path + "/game.pgn") << GAME;
        std::ofstream(path + "/marked.pgn") << MARKED;
        std::ofstream(path + "/annotated.pgn") << ANNOTATED;
    }
    std::vector<std::string> cache() const { return {"XDG_CACHE_HOME=" + path + "/cache"}; }
};

// The moment in seconds, at 10 frames a second, when the blunder rests:
// after two seconds of title card.
std::string blunderAtRest()
{
    const chess::PgnGame game = chess::readPgn(GAME).at(0);
    const chess::ConvertedGame converted = *chess::convertGame(game, 1).game;
    const GameRecord record = gameRecordOf(game, converted);
    const GameTimeline timeline =
        buildTimeline(chess::formatScript(converted.script), 10, &record, 10000000);
    const int64_t tick = (arrivalTick(timeline, timeline.moves[BLUNDER]) + timeline.moves[BLUNDER + 1].startTick) / 2;
    char seconds[64];
    std::snprintf(seconds, sizeof seconds, "%.17g", static_cast<double>(tick + 20) / 10);
    return seconds;
}

std::vector<std::string> stillOf(const std::string& game, std::vector<std::string> extra)
{
    std::vector<std::string> arguments = {game, "--rate", "10", "--size", "320x180", "--speed", "1",
                                          "--still", blunderAtRest(), "still.png"};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    return arguments;
}

Image still(const AnalyseFolder& folder, const std::string& game, const std::vector<std::string>& extra)
{
    const RecorderRun run = runRecorder(stillOf(game, extra), folder.path, folder.cache());
    EXPECT_EQ(run.status, 0) << run.err;
    Image image = decodePng(folder.path + "/still.png", 320, 180);
    fs::remove(folder.path + "/still.png");
    return image;
}

void expectEngineGone(const FakeEngine& engine)
{
    for (const int pid : startsOf(engine))
        EXPECT_NE(::kill(pid, 0), 0) << "the engine " << pid << " is still running";
}

std::string fileText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The frames of a folder, in order.
std::vector<std::string> framesOf(const std::string& folder)
{
    std::vector<std::string> frames;
    for (const std::string& name : folderEntries(folder))
        frames.push_back(fileText(folder + "/" + name));
    return frames;
}

}  // namespace

// The engine finds the blunder the annotator marked: the still of the
// analysed game is the still of the annotated one, and not the plain one's.
TEST(RecordAnalyseGLTest, TheEnginesBlunderShowsAsTheAnnotatorsMarkDoes)
{
    const AnalyseFolder folder;
    const FakeEngine engine = writeFakeEngine(folder.path, answers());
    // Without the better move's arrow the mark is all the analysis adds to the picture.
    const std::vector<std::string> analyse = {"--analyse", "--engines", "1", "--engine", engine.program,
                                              "--analyse-time", "10", "--no-arrows"};
    const Image analysed = still(folder, "game.pgn", analyse);
    const Image marked = still(folder, "marked.pgn", analyse);
    const Image plain = still(folder, "game.pgn", {});
    ASSERT_EQ(analysed.width, 320);
    EXPECT_TRUE(analysed.rgb == marked.rgb);
    EXPECT_FALSE(analysed.rgb == plain.rgb);
    // The second analysis came from the cache.
    EXPECT_EQ(startsOf(engine).size(), 1u);
    expectEngineGone(engine);
}

// Everything the engine says is drawn as the same notes written into the
// game are: the evaluation bar at its score, the blunder's "??" and, while the
// move rests, the move it would have played as a blue arrow.
TEST(RecordAnalyseGLTest, TheEnginesScoresMarkAndBetterMoveShowAsTheSameNotesByHand)
{
    const AnalyseFolder folder;
    const FakeEngine engine = writeFakeEngine(folder.path, answers("b8c6"));
    const std::vector<std::string> analyse = {"--analyse", "--engines", "1", "--engine", engine.program, "--analyse-time", "10"};
    const Image analysed = still(folder, "game.pgn", analyse);
    const Image byHand = still(folder, "annotated.pgn", {});
    std::vector<std::string> withoutArrows = analyse;
    withoutArrows.push_back("--no-arrows");
    const Image noArrow = still(folder, "game.pgn", withoutArrows);
    const Image plain = still(folder, "game.pgn", {});
    ASSERT_EQ(analysed.width, 320);
    EXPECT_TRUE(analysed.rgb == byHand.rgb);
    EXPECT_FALSE(analysed.rgb == noArrow.rgb);
    EXPECT_FALSE(noArrow.rgb == plain.rgb);
    expectEngineGone(engine);
}

// An engine that does not answer, dies or is none: by default the recording
// fails and writes nothing; with --analyse=optional it warns and records the
// game without the analysis. Either way no engine is left running.
TEST(RecordAnalyseGLTest, AFailedEngineEndsTheRecordingOrOnlyWarns)
{
    const FakeBehaviour behaviours[] = {FakeBehaviour::HangsOnGo, FakeBehaviour::DiesAfterUci,
                                        FakeBehaviour::Silent};
    for (const FakeBehaviour behaviour : behaviours) {
        const AnalyseFolder folder;
        const FakeEngine engine = writeFakeEngine(folder.path, answers(), behaviour);
        SCOPED_TRACE(static_cast<int>(behaviour));
        const RecorderRun failed =
            runRecorder(stillOf("game.pgn", {"--analyse", "--engines", "1", "--engine", engine.program}), folder.path, folder.cache());
        EXPECT_EQ(failed.status, 1) << failed.err;
        EXPECT_EQ(failed.err.rfind("tovarune-record: ", 0), 0u) << failed.err;
        EXPECT_EQ(std::count(failed.err.begin(), failed.err.end(), '\n'), 1) << failed.err;
        EXPECT_FALSE(fs::exists(folder.path + "/still.png"));
        EXPECT_EQ(startsOf(engine).size(), 1u);

        const RecorderRun warned = runRecorder(stillOf("game.pgn", {"--analyse=optional", "--engines", "1", "--engine", engine.program}),
                                               folder.path, folder.cache());
        EXPECT_EQ(warned.status, 0) << warned.err;
        EXPECT_EQ(warned.err.rfind("tovarune-record: warning: the game is shown without an analysis: ", 0), 0u)
            << warned.err;
        EXPECT_EQ(std::count(warned.err.begin(), warned.err.end(), '\n'), 1) << warned.err;
        EXPECT_TRUE(fs::exists(folder.path + "/still.png"));
        EXPECT_EQ(startsOf(engine).size(), 2u);
        expectEngineGone(engine);
    }
}

TEST(RecordAnalyseGLTest, CtrlCDuringTheAnalysisStopsTheEngineAndWritesNothing)
{
    const AnalyseFolder folder;
    const FakeEngine engine = writeFakeEngine(folder.path, answers(), FakeBehaviour::HangsOnGo);
    std::vector<std::string> argv = {recorderPath};
    for (const std::string& argument : stillOf("game.pgn", {"--analyse", "--engines", "1", "--engine", engine.program}))
        argv.push_back(argument);
    ChildProcess recorder = startProcess(argv, folder.path, folder.cache());
    ASSERT_TRUE(waitForHandler(recorder.pid, SIGINT, 10));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (startsOf(engine).empty() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_EQ(startsOf(engine).size(), 1u);
    ::kill(recorder.pid, SIGINT);
    EXPECT_EQ(waitForExit(recorder, 30), 128 + SIGINT);
    EXPECT_EQ(readText(recorder.stderrPath), "tovarune-record: stopped by SIGINT; nothing written to still.png\n");
    EXPECT_FALSE(fs::exists(folder.path + "/still.png"));
    expectEngineGone(engine);
}

// Parts recorded apart show the analysis the recorder made once, even when
// its answers cannot be cached.
TEST(RecordAnalyseGLTest, PartsShowTheAnalysisTheRecorderMadeOnce)
{
    const AnalyseFolder folder;
    const FakeEngine engine = writeFakeEngine(folder.path, answers());
    // A file where the cache's folder would be: nothing can be cached.
    std::ofstream(folder.path + "/not-a-folder") << "x";
    const std::vector<std::string> noCache = {"XDG_CACHE_HOME=" + folder.path + "/not-a-folder"};
    const std::vector<std::string> clip = {"game.pgn", "--rate", "10", "--size", "320x180", "--from-move", "2",
                                           "--to-move", "2"};
    std::vector<std::string> parts = clip;
    for (const char* argument : {"--analyse", "--engines", "1", "--engine", engine.program.c_str(), "--analyse-time", "10", "--jobs", "3",
                                 "-o", "parts/"})
        parts.push_back(argument);
    const RecorderRun inParts = runRecorder(parts, folder.path, noCache);
    ASSERT_EQ(inParts.status, 0) << inParts.err;
    EXPECT_EQ(startsOf(engine).size(), 1u) << "only the recorder that started the parts runs the engine";
    EXPECT_NE(inParts.err.find("warning"), std::string::npos) << inParts.err;

    std::vector<std::string> whole = clip;
    for (const char* argument : {"--analyse", "--engines", "1", "--engine", engine.program.c_str(), "--analyse-time", "10", "-o", "whole/"})
        whole.push_back(argument);
    ASSERT_EQ(runRecorder(whole, folder.path, noCache).status, 0);
    std::vector<std::string> plain = clip;
    plain.insert(plain.end(), {"-o", "plain/"});
    ASSERT_EQ(runRecorder(plain, folder.path, noCache).status, 0);

    const std::vector<std::string> partFrames = framesOf(folder.path + "/parts");
    ASSERT_GT(partFrames.size(), 10u);
    EXPECT_TRUE(partFrames == framesOf(folder.path + "/whole"));
    EXPECT_FALSE(partFrames == framesOf(folder.path + "/plain"));
    expectEngineGone(engine);
    EXPECT_FALSE(fs::exists(folder.path + "/parts.analysis")) << "the handed analysis is removed";
}

TEST(RecordAnalyseGLTest, AMoveScriptHasNothingToAnalyse)
{
    const AnalyseFolder folder;
    const FakeEngine engine = writeFakeEngine(folder.path, answers());
    std::ofstream(folder.path + "/moves.txt") << "e2 e4\n";
    const RecorderRun run =
        runRecorder({"moves.txt", "--analyse", "--engine", engine.program, "--still", "1", "still.png"}, folder.path,
                    folder.cache());
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err,
              "tovarune-record: --analyse needs a PGN game: a move script has no chess moves to evaluate\n");
    EXPECT_FALSE(fs::exists(folder.path + "/still.png"));
    EXPECT_TRUE(startsOf(engine).empty());
}
