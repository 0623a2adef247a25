#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "replay/game_timeline.h"
#include "tests/record/recorder_run.h"
#include "tests/support/child_process.h"
#include "tools/pgn/game_conversion.h"
#include "tools/pgn/game_record.h"
#include "tools/pgn/move_script.h"

// A PGN game recorded in one command: its length at a chosen pace, clips by
// move number, and the formats a chess player shares.

namespace {

namespace chess = tovarune::chess;

const std::string RUY_LOPEZ = "[White \"Ruy\"]\n[Black \"Lopez\"]\n\n1. e4 e5 2. Nf3 Nc6 3. Bb5 a6 *\n";
const std::vector<std::string> TINY = {"--rate", "10", "--size", "64x48"};

std::vector<std::string> tiny(std::vector<std::string> arguments)
{
    arguments.insert(arguments.end(), TINY.begin(), TINY.end());
    return arguments;
}

std::string gameFolder()
{
    const std::string folder = makeReplayFolder("");
    std::ofstream(folder + "/game.pgn") << RUY_LOPEZ;
    return folder;
}

GameTimeline timelineAt(float ticksPerSecond)
{
    const std::vector<chess::PgnGame> games = chess::readPgn(RUY_LOPEZ);
    const chess::Conversion conversion = chess::convertGame(games.at(0), 1);
    const GameRecord record = chess::describeGame(games[0], *conversion.game);
    return buildTimeline(chess::formatScript(conversion.game->script), ticksPerSecond, &record.moves, 10000000);
}

int64_t countFrames(const std::string& path)
{
    const std::string count = commandOutput("ffprobe -v error -count_frames -select_streams v:0 -show_entries "
                                            "stream=nb_read_frames -of csv=p=0 '" + path + "'");
    return count.empty() ? -1 : std::stoll(count);
}

// The top-level boxes of an MP4 file, in order.
std::vector<std::string> mp4Boxes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::vector<std::string> boxes;
    unsigned char header[8];
    while (file.read(reinterpret_cast<char*>(header), 8)) {
        uint64_t size = (uint64_t{header[0]} << 24) | (header[1] << 16) | (header[2] << 8) | header[3];
        boxes.emplace_back(reinterpret_cast<char*>(header + 4), 4);
        if (size == 1) {
            unsigned char large[8];
            file.read(reinterpret_cast<char*>(large), 8);
            size = 0;
            for (unsigned char byte : large)
                size = size << 8 | byte;
            file.seekg(static_cast<std::streamoff>(size) - 16, std::ios::cur);
        } else if (size >= 8) {
            file.seekg(static_cast<std::streamoff>(size) - 8, std::ios::cur);
        } else {
            break;
        }
    }
    return boxes;
}

std::string frameFile(int k)
{
    char name[32];
    std::snprintf(name, sizeof name, "frame-%05d.png", k);
    return name;
}

}  // namespace

// The title card leads in for two seconds, then one frame per tick of the
// replay at the rate the speed gives, then two seconds of the final position.
TEST(RecordGameGLTest, SpeedShortensTheVideoAsTheTimelineSays)
{
    const std::string folder = gameFolder();
    for (double speed : {1.0, 4.0}) {
        const RecorderRun run = runRecorder(tiny({"game.pgn", "--speed", std::to_string(speed), "-o", "game.mp4"}),
                                            folder);
        ASSERT_EQ(run.status, 0) << run.err;
        const GameTimeline timeline = timelineAt(static_cast<float>(10 / speed));
        ASSERT_EQ(timeline.moves.size(), 6u);
        EXPECT_NEAR(static_cast<double>(countFrames(folder + "/game.mp4")),
                    static_cast<double>(20 + timeline.lengthTicks + 20), 1.0)
            << speed;
    }
}

TEST(RecordGameGLTest, GifAndMp4AreWhatTheySayWithTheMp4IndexFirst)
{
    const std::string folder = gameFolder();
    for (const char* name : {"game.mp4", "game.gif"}) {
        const RecorderRun run =
            runRecorder(tiny({"game.pgn", "--speed", "16", "--from-move", "3", "-o", name}), folder);
        ASSERT_EQ(run.status, 0) << run.err;
    }
    EXPECT_EQ(commandOutput("ffprobe -v error -show_entries format=format_name -of csv=p=0 '" + folder +
                            "/game.gif'"),
              "gif\n");
    EXPECT_NE(commandOutput("ffprobe -v error -show_entries format=format_name -of csv=p=0 '" + folder +
                            "/game.mp4'")
                  .find("mp4"),
              std::string::npos);
    const std::vector<std::string> boxes = mp4Boxes(folder + "/game.mp4");
    const auto moov = std::find(boxes.begin(), boxes.end(), "moov");
    const auto mdat = std::find(boxes.begin(), boxes.end(), "mdat");
    ASSERT_NE(moov, boxes.end());
    ASSERT_NE(mdat, boxes.end());
    EXPECT_LT(moov, mdat) << "the index must come before the media for playback to start at once";
}

// A clip by move numbers starts on the tick its first move is read, the
// picture a still at that moment shows, and ends when the last has started
// the next move.
TEST(RecordGameGLTest, AClipByMovesStartsAndEndsOnItsMoves)
{
    const std::string folder = gameFolder();
    const RecorderRun run =
        runRecorder(tiny({"game.pgn", "--from-move", "2", "--to-move", "2", "-o", "clip/"}), folder);
    ASSERT_EQ(run.status, 0) << run.err;
    const GameTimeline timeline = timelineAt(10);
    const int64_t first = timeline.moves[2].startTick;
    const int64_t end = timeline.moves[4].startTick;
    EXPECT_EQ(static_cast<int64_t>(folderEntries(folder + "/clip").size()), end - first);

    char seconds[64];
    std::snprintf(seconds, sizeof seconds, "%.17g", static_cast<double>(first) / 10);
    const RecorderRun still = runRecorder(tiny({"game.pgn", "--still", seconds, "start.png"}), folder);
    ASSERT_EQ(still.status, 0) << still.err;
    const Image clipStart = decodePng(folder + "/clip/" + frameFile(0), 64, 48);
    ASSERT_EQ(clipStart.width, 64);
    EXPECT_TRUE(clipStart.rgb == decodePng(folder + "/start.png", 64, 48).rgb);
}
