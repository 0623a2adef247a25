#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>

#include "tools/presentation/game_timeline.h"
#include "replay/headless_replay.h"
#include "tests/support/child_process.h"
#include "tests/support/recorder_run.h"
#include "chess/game_conversion.h"
#include "chess/move_script.h"
#include "tools/game/game_record_of.h"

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
    const GameRecord record = gameRecordOf(games[0], *conversion.game);
    return buildTimeline(chess::formatScript(conversion.game->script), ticksPerSecond, &record, 10000000);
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

// A still is the video's frame at that moment on the video's clock, title
// card included, whatever the pace; a moment past the end is the last frame.
TEST(RecordGameGLTest, AStillIsTheVideosFrameAtThatMoment)
{
    const std::string folder = gameFolder();
    for (const std::vector<std::string>& pace : {std::vector<std::string>{}, {"--speed", "1"}}) {
        SCOPED_TRACE(pace.empty() ? "paced" : "speed 1");
        std::vector<std::string> video = tiny({"game.pgn", "-o", "frames/"});
        video.insert(video.end(), pace.begin(), pace.end());
        std::filesystem::remove_all(folder + "/frames");
        const RecorderRun run = runRecorder(video, folder);
        ASSERT_EQ(run.status, 0) << run.err;
        const int frames = static_cast<int>(folderEntries(folder + "/frames").size());
        ASSERT_GT(frames, 60);
        // On the title card, at the first rest, during a move, the last frame, past the end.
        for (const int frame : {5, 25, 33, 47, frames - 1, frames + 30}) {
            SCOPED_TRACE("frame " + std::to_string(frame));
            std::vector<std::string> still = tiny({"game.pgn", "--still", std::to_string(frame / 10.0), "still.png"});
            still.insert(still.end(), pace.begin(), pace.end());
            const RecorderRun shot = runRecorder(still, folder);
            ASSERT_EQ(shot.status, 0) << shot.err;
            const Image fromVideo = decodePng(folder + "/frames/" + frameFile(std::min(frame, frames - 1)), 64, 48);
            ASSERT_EQ(fromVideo.width, 64);
            EXPECT_TRUE(fromVideo.rgb == decodePng(folder + "/still.png", 64, 48).rgb);
        }
    }
}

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
        runRecorder(tiny({"game.pgn", "--speed", "1", "--from-move", "2", "--to-move", "2", "-o", "clip/"}), folder);
    ASSERT_EQ(run.status, 0) << run.err;
    const GameTimeline timeline = timelineAt(10);
    const int64_t first = timeline.moves[2].startTick;
    const int64_t end = timeline.moves[4].startTick;
    // Two seconds of title card, then the moves.
    const int titleFrames = 20;
    EXPECT_EQ(static_cast<int64_t>(folderEntries(folder + "/clip").size()), titleFrames + end - first);

    // The whole video's frame of that tick, after its own title card.
    char seconds[64];
    std::snprintf(seconds, sizeof seconds, "%.17g", static_cast<double>(titleFrames + first) / 10);
    const RecorderRun still = runRecorder(tiny({"game.pgn", "--speed", "1", "--still", seconds, "start.png"}), folder);
    ASSERT_EQ(still.status, 0) << still.err;
    const Image clipStart = decodePng(folder + "/clip/" + frameFile(titleFrames), 64, 48);
    ASSERT_EQ(clipStart.width, 64);
    EXPECT_TRUE(clipStart.rgb == decodePng(folder + "/start.png", 64, 48).rgb);
}

namespace {

// Pixels of the bottom band that a caption turned near white: its text.
int textPixels(const Image& captioned, const Image& plain)
{
    int count = 0;
    for (int y = captioned.height * 3 / 4; y < captioned.height; ++y)
        for (int x = 0; x < captioned.width; ++x) {
            const unsigned char* p = captioned.pixel(x, y);
            count += p[0] > 230 && p[1] > 230 && p[2] > 230 && std::memcmp(p, plain.pixel(x, y), 3) != 0;
        }
    return count;
}

Image stillAt(const std::string& folder, int64_t tick, const std::vector<std::string>& extra = {})
{
    // A captioned video opens with two seconds of title card.
    const bool captioned = std::find(extra.begin(), extra.end(), "--no-captions") == extra.end();
    char seconds[64];
    std::snprintf(seconds, sizeof seconds, "%.17g", static_cast<double>(tick + (captioned ? 20 : 0)) / 10);
    std::vector<std::string> arguments = {"game.pgn", "--rate", "10", "--size", "320x180", "--speed", "1",
                                          "--still", seconds, "still.png"};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    const RecorderRun run = runRecorder(arguments, folder);
    EXPECT_EQ(run.status, 0) << run.err;
    return decodePng(folder + "/still.png", 320, 180);
}

bool samePixels(const Image& a, const Image& b)
{
    return a.width == b.width && a.rgb == b.rgb;
}

}  // namespace

// A still where a move starts carries that move's caption in a band of text
// at the bottom; another move's caption differs; without captions the band
// holds no text.
TEST(RecordGameGLTest, EachMovesCaptionShowsFromItsFirstTick)
{
    const std::string folder = gameFolder();
    const GameTimeline timeline = timelineAt(10);
    const Image second = stillAt(folder, timeline.moves[1].startTick);
    const Image third = stillAt(folder, timeline.moves[2].startTick);
    const Image plain = stillAt(folder, timeline.moves[2].startTick, {"--no-captions"});
    EXPECT_GT(textPixels(second, stillAt(folder, timeline.moves[1].startTick, {"--no-captions"})), 40);
    EXPECT_GT(textPixels(third, plain), 40);
    int changedAbove = 0;
    for (int y = 0; y < 180 * 3 / 4; ++y)
        for (int x = 0; x < 320; ++x)
            changedAbove += std::memcmp(third.pixel(x, y), plain.pixel(x, y), 3) != 0;
    EXPECT_EQ(changedAbove, 0) << "a move caption covers only the bottom band";
    // The captions differ where the text is; above the band the marks and
    // the board are the same.
    EXPECT_FALSE(samePixels(second, third));
    const Image thirdAgain = stillAt(folder, timeline.moves[2].startTick);
    EXPECT_TRUE(samePixels(third, thirdAgain)) << "a caption drawn twice the same";
}

// The recording opens with the title card over the starting position and
// closes with the result.
TEST(RecordGameGLTest, TheTitleComesFirstAndTheResultLast)
{
    const std::string folder = gameFolder();
    std::ofstream(folder + "/game.pgn") << "[White \"Ruy\"]\n[Black \"Lopez\"]\n[Result \"1-0\"]\n\n"
                                           "1. e4 e5 2. Qh5 Nc6 3. Bc4 Nf6 4. Qxf7# 1-0\n";
    const RecorderRun run = runRecorder({"game.pgn", "--rate", "10", "--size", "320x180", "--speed", "8", "-o", "frames/"},
                                        folder);
    ASSERT_EQ(run.status, 0) << run.err;
    const std::set<std::string> frames = folderEntries(folder + "/frames");
    ASSERT_GT(frames.size(), 40u);
    const Image first = decodePng(folder + "/frames/" + frameFile(0), 320, 180);
    const Image lastTitle = decodePng(folder + "/frames/" + frameFile(19), 320, 180);
    const Image last = decodePng(folder + "/frames/" + frameFile(static_cast<int>(frames.size()) - 1), 320, 180);
    const Image plainStart = stillAt(folder, 0, {"--no-captions"});

    // The title card darkens the middle of the starting position.
    EXPECT_TRUE(samePixels(first, lastTitle)) << "the title holds still for two seconds";
    EXPECT_FALSE(samePixels(first, plainStart));
    auto brightness = [](const Image& image, int y) {
        long sum = 0;
        for (int x = 0; x < image.width; ++x)
            sum += image.pixel(x, y)[0] + image.pixel(x, y)[1] + image.pixel(x, y)[2];
        return sum;
    };
    long titleRows = 0;
    long plainRows = 0;
    for (int y = 70; y < 110; ++y) {
        titleRows += brightness(first, y);
        plainRows += brightness(plainStart, y);
    }
    EXPECT_LT(titleRows, plainRows) << "the title card's dark band";
    // The result card: bright text in the bottom band of the last frame, and
    // the board above it as it is without captions.
    const Image plainEnd = stillAt(folder, 20000, {"--no-captions"});  // long after the end
    int bright = 0;
    for (int y = 150; y < 180; ++y)
        for (int x = 0; x < 320; ++x)
            bright += last.pixel(x, y)[0] > 230 && last.pixel(x, y)[1] > 230 && last.pixel(x, y)[2] > 230;
    EXPECT_GT(bright, 40) << "the result card's text";
    int changedAbove = 0;
    for (int y = 0; y < 150; ++y)
        for (int x = 0; x < 320; ++x)
            changedAbove += std::memcmp(last.pixel(x, y), plainEnd.pixel(x, y), 3) != 0;
    EXPECT_EQ(changedAbove, 0) << "the final position stays in view";
}

// The frame-rate read-out is left out of recordings unless asked for.
TEST(RecordGameGLTest, TheFrameRateReadOutOnlyWhenAskedFor)
{
    const std::string folder = gameFolder();
    const Image without = stillAt(folder, 30, {"--no-captions", "--no-marks"});
    const Image with = stillAt(folder, 30, {"--no-captions", "--no-marks", "--fps-overlay"});
    ASSERT_EQ(with.width, 320);
    int changed = 0;
    int changedOutsideCorner = 0;
    for (int y = 0; y < 180; ++y)
        for (int x = 0; x < 320; ++x)
            if (std::memcmp(with.pixel(x, y), without.pixel(x, y), 3) != 0) {
                ++changed;
                changedOutsideCorner += x > 160 || y > 60;
            }
    EXPECT_GT(changed, 20);
    EXPECT_EQ(changedOutsideCorner, 0);
}

// A move script fed through a FIFO can be read once only: the recorder reads
// it once and records it whole.
TEST(RecordGameGLTest, AScriptFromAFifoIsReadOnce)
{
    const std::string folder = makeReplayFolder("");
    std::filesystem::remove(folder + "/gameplan.txt");
    ASSERT_EQ(::mkfifo((folder + "/gameplan.txt").c_str(), 0600), 0);
    std::thread writer([&] { std::ofstream(folder + "/gameplan.txt") << "e2 e4\n"; });
    const RecorderRun run = runRecorder(tiny({"-o", "frames/"}), folder);
    writer.join();
    ASSERT_EQ(run.status, 0) << run.err;
    const std::optional<int64_t> length = replayLengthInTicks("e2 e4\n", 10, 100000);
    EXPECT_EQ(static_cast<int64_t>(folderEntries(folder + "/frames").size()), *length + 20);
}

namespace {

Image pacedStill(const std::string& folder, double seconds, const std::vector<std::string>& extra = {})
{
    char text[64];
    std::snprintf(text, sizeof text, "%.17g", seconds);
    std::vector<std::string> arguments = {"game.pgn", "--still", text, "still.png"};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    const RecorderRun run = runRecorder(tiny(arguments), folder);
    EXPECT_EQ(run.status, 0) << run.err;
    return decodePng(folder + "/still.png", 64, 48);
}

}  // namespace

// A PGN game is shown move by move: the title card, the starting position at
// rest, each move in the same time and its position at rest, then the final
// position held. The frames are the clock's, and a rest is a still of the
// moment: the same picture throughout.
TEST(RecordGameGLTest, EachMoveTakesTheSameTimeThenTheBoardRests)
{
    const std::string folder = gameFolder();
    struct Case {
        std::vector<std::string> pace;
        int motion, rest;  // frames at 10 a second
    };
    const Case cases[] = {{{}, 5, 5}, {{"--move-time", "1", "--pause", "0"}, 10, 0}, {{"--pause", "1.2"}, 5, 12}};
    for (const Case& c : cases) {
        std::vector<std::string> arguments = {"game.pgn", "-o", "frames/"};
        arguments.insert(arguments.end(), c.pace.begin(), c.pace.end());
        std::filesystem::remove_all(folder + "/frames");
        const RecorderRun run = runRecorder(tiny(arguments), folder);
        ASSERT_EQ(run.status, 0) << run.err;
        const int title = 20;
        const int tail = 20;
        EXPECT_EQ(static_cast<int>(folderEntries(folder + "/frames").size()),
                  title + c.rest + 6 * (c.motion + c.rest) + tail);
    }

    // The default pace: each rest holds one picture, a still at that moment
    // of the video.
    std::filesystem::remove_all(folder + "/frames");
    ASSERT_EQ(runRecorder(tiny({"game.pgn", "-o", "frames/"}), folder).status, 0);
    for (int move = 0; move < 6; ++move) {
        const int firstRest = 20 + 5 + move * 10 + 5;
        const Image rest = decodePng(folder + "/frames/" + frameFile(firstRest), 64, 48);
        for (int frame = firstRest + 1; frame < firstRest + 5; ++frame)
            EXPECT_TRUE(rest.rgb == decodePng(folder + "/frames/" + frameFile(frame), 64, 48).rgb)
                << "move " << move << " frame " << frame;
        EXPECT_TRUE(rest.rgb == pacedStill(folder, firstRest / 10.0).rgb) << "move " << move;
        const Image moving = decodePng(folder + "/frames/" + frameFile(firstRest - 3), 64, 48);
        EXPECT_FALSE(rest.rgb == moving.rgb) << "move " << move << " is under way before its rest";
    }
}

// A PGN game is seen from White's side unless asked otherwise; a move script
// keeps the viewer's orbit.
TEST(RecordGameGLTest, AGameIsSeenFromWhitesSideAScriptFromTheOrbit)
{
    const std::string folder = gameFolder();
    const Image byDefault = pacedStill(folder, 3);
    EXPECT_TRUE(byDefault.rgb == pacedStill(folder, 3, {"--camera", "white"}).rgb);
    EXPECT_FALSE(byDefault.rgb == pacedStill(folder, 3, {"--camera", "orbit"}).rgb);

    std::ofstream(folder + "/moves.txt") << "e2 e4\ne7 e5\n";
    auto scriptStill = [&](const std::vector<std::string>& extra) {
        std::vector<std::string> arguments = {"moves.txt", "--still", "3", "still.png"};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        EXPECT_EQ(runRecorder(tiny(arguments), folder).status, 0);
        return decodePng(folder + "/still.png", 64, 48);
    };
    const Image script = scriptStill({});
    EXPECT_TRUE(script.rgb == scriptStill({"--camera", "orbit"}).rgb);
    EXPECT_FALSE(script.rgb == scriptStill({"--camera", "white"}).rgb);
}

// Frames of the same tick and card as the frame before (the title card, a
// position at rest) are read again rather than drawn again: each is still
// the picture drawn afresh for it, here as a part of one frame, which
// always starts by drawing. The game carries everything drawn over the
// board: a comment, an arrow, clocks, evaluations and the material.
TEST(RecordGameGLTest, AFrameNotDrawnAgainIsThePictureDrawnAfresh)
{
    const std::string folder = makeReplayFolder("");
    std::ofstream(folder + "/study.pgn")
        << "[White \"Ruy\"]\n[Black \"Lopez\"]\n\n{An old opening.}\n"
           "1. e4 {[%clk 0:05:00] [%eval 0.3] [%cal Gg1f3] Best by test.} e5 {[%clk 0:04:58] [%eval 0.2]} "
           "2. Nf3 {[%csl Re5]} Nc6 3. Bb5 a6 4. Bxc6 dxc6 *\n";
    const std::vector<std::string> look = {"study.pgn", "--material", "--rate", "10", "--size", "96x54"};
    std::vector<std::string> whole = look;
    whole.insert(whole.end(), {"-o", "whole/"});
    const RecorderRun run = runRecorder(whole, folder);
    ASSERT_EQ(run.status, 0) << run.err;
    const int64_t frames = static_cast<int64_t>(folderEntries(folder + "/whole").size());
    ASSERT_GT(frames, 100);
    auto frameOf = [&](const std::string& part, int64_t frame) {
        return decodePng(folder + "/" + part + "/" + frameFile(static_cast<int>(frame)), 96, 54);
    };
    std::vector<Image> pictures;
    for (int64_t frame = 0; frame < frames; ++frame)
        pictures.push_back(frameOf("whole", frame));
    // A repeat that should not have been would lengthen a run of equal
    // frames: the last frame of each run is drawn afresh and compared.
    int repeats = 0;
    for (int64_t frame = 1; frame < frames; ++frame) {
        const bool lastOfRun = samePixels(pictures[frame], pictures[frame - 1]) &&
                               (frame + 1 == frames || !samePixels(pictures[frame + 1], pictures[frame]));
        if (!lastOfRun)
            continue;
        ++repeats;
        std::vector<std::string> one = look;
        const std::string part = "part" + std::to_string(frame);
        one.insert(one.end(), {"--frames", std::to_string(frame) + "-" + std::to_string(frame), "-o", part + "/"});
        ASSERT_EQ(runRecorder(one, folder).status, 0);
        EXPECT_TRUE(samePixels(frameOf(part, frame), pictures[frame])) << "frame " << frame;
    }
    EXPECT_GE(repeats, 8) << "the title card and a rest after each ply";
}

// --for films from the named player's chair: the side their tag is on. A
// name that picks no side is the command line's fault, and nothing is written.
TEST(RecordGameGLTest, ThePlayerNamedWithForIsFilmedFromTheirSide)
{
    const std::string folder = gameFolder();
    const Image black = pacedStill(folder, 3, {"--camera", "black"});
    EXPECT_TRUE(black.rgb == pacedStill(folder, 3, {"--for", "lopez"}).rgb);
    EXPECT_TRUE(black.rgb == pacedStill(folder, 3, {"--camera", "auto", "--for", "Lopez"}).rgb);
    EXPECT_TRUE(pacedStill(folder, 3).rgb == pacedStill(folder, 3, {"--for", "RUY"}).rgb);
    EXPECT_FALSE(black.rgb == pacedStill(folder, 3).rgb);

    std::ofstream(folder + "/moves.txt") << "e2 e4\ne7 e5\n";
    const struct {
        std::vector<std::string> arguments;
        std::string says;
    } refused[] = {
        {{"game.pgn", "--for", "Carlsen", "-o", "out.mp4"},
         "tovarune-record: --for 'Carlsen' names neither player of the game (White: Ruy, Black: Lopez)"},
        {{"moves.txt", "--for", "Ruy", "-o", "out.mp4"}, "a move script names no players"},
    };
    for (const auto& c : refused) {
        const RecorderRun run = runRecorder(tiny(c.arguments), folder);
        EXPECT_EQ(run.status, 2) << c.arguments.front();
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
    }
    EXPECT_EQ(folderEntries(folder), (std::set<std::string>{"models", "vertex.txt", "fragment.txt", "gameplan.txt",
                                                            "game.pgn", "moves.txt", "still.png"}));
}

// A clip from a later move opens with a title card over the position before
// that move, then shows the position without it.
TEST(RecordGameGLTest, AClipFromAMoveOpensWithATitleCard)
{
    const std::string folder = gameFolder();
    const RecorderRun run = runRecorder({"game.pgn", "--rate", "10", "--size", "320x180", "--from-move", "2",
                                         "-o", "clip/"}, folder);
    ASSERT_EQ(run.status, 0) << run.err;
    // Title, rest before move 2, moves 2 and 3 (four plies), tail.
    ASSERT_EQ(folderEntries(folder + "/clip").size(), static_cast<std::size_t>(20 + 5 + 4 * 10 + 20));
    const Image title = decodePng(folder + "/clip/" + frameFile(0), 320, 180);
    const Image before = decodePng(folder + "/clip/" + frameFile(20), 320, 180);
    long titleMiddle = 0;
    long plainMiddle = 0;
    for (int y = 60; y < 120; ++y)
        for (int x = 0; x < 320; ++x) {
            titleMiddle += title.pixel(x, y)[0] + title.pixel(x, y)[1] + title.pixel(x, y)[2];
            plainMiddle += before.pixel(x, y)[0] + before.pixel(x, y)[1] + before.pixel(x, y)[2];
        }
    EXPECT_LT(titleMiddle, plainMiddle) << "the title card's dark band";
    EXPECT_TRUE(samePixels(before, decodePng(folder + "/clip/" + frameFile(24), 320, 180)))
        << "the position before move 2 rests";
}

// A game from a set-up position opens on that position: the set-up runs
// undrawn, nothing moves through the title card and the first rest, and the
// same picture comes at either pace.
TEST(RecordGameGLTest, ASetUpGameOpensOnItsPosition)
{
    const std::string folder = makeReplayFolder("");
    std::filesystem::copy_file(TOVARUNE_SOURCE_DIR "/tests/pgn/setup_games.pgn", folder + "/setup.pgn");
    const std::vector<std::string> plain = {"--no-marks", "--rate", "10", "--size", "64x48"};
    auto record = [&](std::vector<std::string> arguments) {
        arguments.insert(arguments.end(), plain.begin(), plain.end());
        const RecorderRun run = runRecorder(arguments, folder);
        EXPECT_EQ(run.status, 0) << run.err;
    };
    record({"setup.pgn", "--game", "4", "-o", "frames/"});
    const Image first = decodePng(folder + "/frames/" + frameFile(0), 64, 48);
    record({"setup.pgn", "--game", "4", "--no-captions", "--still", "0", "start.png"});
    const Image start = decodePng(folder + "/start.png", 64, 48);
    // The title card, then the rest before the first move: 25 frames.
    for (int frame = 20; frame < 25; ++frame)
        EXPECT_TRUE(start.rgb == decodePng(folder + "/frames/" + frameFile(frame), 64, 48).rgb) << frame;
    EXPECT_FALSE(first.rgb == start.rgb) << "the title card over it";
    record({"setup.pgn", "--game", "4", "--no-captions", "--speed", "1", "--still", "0", "speed.png"});
    EXPECT_TRUE(start.rgb == decodePng(folder + "/speed.png", 64, 48).rgb);
    std::ofstream(folder + "/array.pgn") << "1. e4 *\n";
    record({"array.pgn", "--no-captions", "--still", "0", "array.png"});
    EXPECT_FALSE(start.rgb == decodePng(folder + "/array.png", 64, 48).rgb) << "not the starting array";
}

// An annotated game's arrows and squares are drawn unless --no-arrows, which
// leaves the last move's tint alone: without them the still is that of the
// same game unannotated.
TEST(RecordGameGLTest, AStudysArrowsShowUnlessTurnedOff)
{
    const std::string folder = gameFolder();
    const int64_t restsAfterE4 = timelineAt(10).moves[1].startTick - 1;
    const Image unannotated = stillAt(folder, restsAfterE4, {"--no-captions"});
    std::ofstream(folder + "/game.pgn") << "[White \"Ruy\"]\n[Black \"Lopez\"]\n\n"
                                           "1. e4 { [%cal Ge2e4,Rg8f6] [%csl Yd4] } e5 2. Nf3 Nc6 3. Bb5 a6 *\n";
    const Image annotated = stillAt(folder, restsAfterE4, {"--no-captions"});
    const Image turnedOff = stillAt(folder, restsAfterE4, {"--no-captions", "--no-arrows"});
    const Image bare = stillAt(folder, restsAfterE4, {"--no-captions", "--no-arrows", "--no-marks"});
    EXPECT_TRUE(samePixels(turnedOff, unannotated));
    EXPECT_FALSE(samePixels(annotated, unannotated));
    EXPECT_FALSE(samePixels(turnedOff, bare)) << "the last move's tint stays";
    int changed = 0;
    for (int y = 0; y < 180; ++y)
        for (int x = 0; x < 320; ++x)
            changed += std::memcmp(annotated.pixel(x, y), unannotated.pixel(x, y), 3) != 0;
    EXPECT_GT(changed, 300);
}

namespace {

// The starting array from White's side with the pawns a FEN rank lists.
Image arrayStill(const std::string& folder, const std::string& whitePawns, const std::string& blackPawns)
{
    std::ofstream(folder + "/array.pgn") << "[SetUp \"1\"]\n[FEN \"rnbqkbnr/" << blackPawns << "/8/8/8/8/"
                                         << whitePawns << "/RNBQKBNR w KQkq - 0 1\"]\n\n*\n";
    const RecorderRun run = runRecorder({"array.pgn", "--camera", "white", "--no-captions", "--no-marks", "--size",
                                         "640x480", "--still", "0", "array.png"},
                                        folder);
    EXPECT_EQ(run.status, 0) << run.err;
    return decodePng(folder + "/array.png", 640, 480);
}

// Mean luminance, in the full array, of the pixels that taking one pawn away
// changes: the pawn itself, with the bit of shadow and mirror image it adds.
double pawnLuminance(const Image& full, const Image& without)
{
    double sum = 0;
    int count = 0;
    for (int y = 0; y < full.height; ++y)
        for (int x = 0; x < full.width; ++x) {
            const unsigned char* p = full.pixel(x, y);
            const unsigned char* q = without.pixel(x, y);
            if (std::max({std::abs(p[0] - q[0]), std::abs(p[1] - q[1]), std::abs(p[2] - q[2])}) <= 24)
                continue;
            sum += 0.2126 * p[0] + 0.7152 * p[1] + 0.0722 * p[2];
            ++count;
        }
    EXPECT_GT(count, 100) << "the pawn shows";
    return count > 0 ? sum / count : 0;
}

}  // namespace

// A white pawn in its own pieces' shadow still reads as white: from White's
// side the darkest white pawn of the starting array is at least twice as
// bright as the brightest black pawn.
TEST(RecordGameGLTest, AShadowedWhitePawnIsBrighterThanAnyLitBlackPawn)
{
    const std::string folder = gameFolder();
    const Image full = arrayStill(folder, "PPPPPPPP", "pppppppp");
    double darkestWhite = 255, brightestBlack = 0;
    std::ostringstream each;
    for (int file = 0; file < 8; ++file) {
        const std::string gap = (file > 0 ? std::string(file, 'P') : "") + "1" + std::string(7 - file, 'P');
        std::string blackGap = gap;
        std::transform(gap.begin(), gap.end(), blackGap.begin(), [](char c) { return c == 'P' ? 'p' : c; });
        const double white = pawnLuminance(full, arrayStill(folder, gap, "pppppppp"));
        const double black = pawnLuminance(full, arrayStill(folder, "PPPPPPPP", blackGap));
        darkestWhite = std::min(darkestWhite, white);
        brightestBlack = std::max(brightestBlack, black);
        each << static_cast<char>('a' + file) << ": white " << white << ", black " << black << "\n";
    }
    // The goal is twice; measured 2.18 on llvmpipe (e2 at 134 against g7
    // at 61; 1.75 before the shadow floor, f2 the darkest). No margin beyond
    // that: the still is the same picture on every run, and another
    // rasteriser moves only outline pixels, a small share of a pawn's.
    EXPECT_GE(darkestWhite, 2 * brightestBlack) << each.str();
}

namespace {

// The sum over a picture of each pixel's step from its right-hand neighbour:
// a drawn edge's stair steps add to it, smoothed edges less.
long horizontalSteps(const Image& image)
{
    long steps = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x + 1 < image.width; ++x)
            for (int channel = 0; channel < 3; ++channel)
                steps += std::abs(image.pixel(x, y)[channel] - image.pixel(x + 1, y)[channel]);
    return steps;
}

}  // namespace

// --quality high draws each frame at twice the size and shrinks it: the same
// picture at the size asked for, the same bytes on every run, with smoother
// edges than the draft.
TEST(RecordGameGLTest, HighQualityIsTheSamePictureWithSmootherEdges)
{
    const std::string folder = gameFolder();
    auto still = [&](const std::string& quality, const std::string& name) {
        const RecorderRun run = runRecorder({"game.pgn", "--no-captions", "--size", "320x240", "--quality", quality,
                                             "--still", "3", name},
                                            folder);
        EXPECT_EQ(run.status, 0) << run.err;
        return decodePng(folder + "/" + name, 320, 240);
    };
    const Image draft = still("draft", "draft.png");
    const Image high = still("high", "high.png");
    ASSERT_EQ(high.rgb.size(), draft.rgb.size()) << "the size asked for";
    EXPECT_TRUE(samePixels(high, still("high", "again.png")));
    EXPECT_FALSE(samePixels(high, draft));
    double difference = 0;
    for (std::size_t i = 0; i < high.rgb.size(); ++i)
        difference += std::abs(high.rgb[i] - draft.rgb[i]);
    // Only edges and fine texture differ; a frame shrunk from the wrong rows
    // or the wrong corner differs by tens of levels on average.
    EXPECT_LT(difference / static_cast<double>(high.rgb.size()), 6.0);
    EXPECT_LT(horizontalSteps(high), horizontalSteps(draft) * 95 / 100);
}
