#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "tests/support/paced_timeline.h"
#include "tests/support/recorder_run.h"
#include "tools/game/game_input.h"
#include "tools/overlay/caption.h"
#include "tools/overlay/comment_layout.h"
#include "tools/record/prepare_recording.h"

// A recorded game's comments: each in a band above its move's caption while
// the position rests, gone once the next move starts, the introduction under
// the title card; hostile comments drawn within their band.

namespace {

constexpr int WIDTH = 320;
constexpr int HEIGHT = 180;

std::string gameText(const std::string& comment)
{
    return "[White \"Ruy\"]\n[Black \"Lopez\"]\n\n{Both sides fight for the centre.}\n1. e4 {" + comment +
           "} e5 2. Nf3 Nc6 *\n";
}

std::vector<std::string> withSize(std::vector<std::string> arguments, const std::vector<std::string>& extra)
{
    for (const char* argument : {"--rate", "10", "--size", "320x180"})
        arguments.push_back(argument);
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    return arguments;
}

// The tick the recorder's plan puts in a still at `seconds`.
int64_t stillTick(const std::string& folder, double seconds, const std::vector<std::string>& extra)
{
    RecordOptions options;
    options.input = folder + "/game.pgn";
    options.ticksPerSecond = 10;
    options.stillSeconds = seconds;
    options.stillPath = folder + "/plan.png";
    options.comments = std::find(extra.begin(), extra.end(), "--no-comments") == extra.end();
    const RecordingCheck check = prepareRecording(options);
    EXPECT_TRUE(check.recording) << check.error;
    return check.recording ? clockFrame(check.recording->job.plan.clock, 0).tick : -1;
}

struct Still {
    Image image;
    int64_t tick = -1;  // the tick it shows
};

// The still at the first moment of the paced video showing `tick` or the
// first tick after it, found on the clock the recorder plans for the same
// options.
Still stillFrom(const std::string& folder, int64_t tick, const std::vector<std::string>& extra = {})
{
    double seconds = 0;
    while (stillTick(folder, seconds, extra) < tick && seconds < 100)
        seconds += 0.1;
    char text[64];
    std::snprintf(text, sizeof text, "%.17g", seconds);
    const RecorderRun run = runRecorder(withSize({"game.pgn", "--still", text, "still.png"}, extra), folder);
    EXPECT_EQ(run.status, 0) << run.err;
    return {decodePng(folder + "/still.png", WIDTH, HEIGHT), stillTick(folder, seconds, extra)};
}

Image stillShowing(const std::string& folder, int64_t tick, const std::vector<std::string>& extra = {})
{
    Still still = stillFrom(folder, tick, extra);
    EXPECT_EQ(still.tick, tick) << "no frame shows tick " << tick;
    return std::move(still.image);
}

struct Difference {
    int pixels = 0;
    int bright = 0;      // text's ink where the pictures differ
    int top = HEIGHT;    // rows that differ, first to last
    int bottom = -1;
};

Difference difference(const Image& a, const Image& b)
{
    Difference d;
    for (int y = 0; y < HEIGHT; ++y)
        for (int x = 0; x < WIDTH; ++x) {
            const unsigned char* p = a.pixel(x, y);
            if (std::memcmp(p, b.pixel(x, y), 3) == 0)
                continue;
            ++d.pixels;
            d.bright += p[0] > 200 && p[1] > 200 && p[2] > 200;
            d.top = std::min(d.top, y);
            d.bottom = std::max(d.bottom, y);
        }
    return d;
}

std::string folderWith(const std::string& pgn)
{
    const std::string folder = makeReplayFolder("");
    std::ofstream(folder + "/game.pgn") << pgn;
    return folder;
}

// The rows a comment of so many lines takes above the move's caption.
std::pair<int, int> commentRows(std::size_t lines)
{
    const int captionTop = layoutCaption({CardKind::Move, {"1. e4"}}, WIDTH, HEIGHT).band.y;
    return {captionTop - paragraphHeight(commentStyle(WIDTH, HEIGHT), lines), captionTop - 1};
}

}  // namespace

TEST(RecordCommentsGLTest, ACommentShowsWhileItsMoveRestsAndGoesWithTheNextMove)
{
    const std::string pgn = gameText("Best by test");
    const std::string folder = folderWith(pgn);
    const GameTimeline timeline = pacedTimelineOf(pgn);
    const int64_t rest = moveSettledTick(timeline, 0);
    const Difference resting = difference(stillShowing(folder, rest), stillShowing(folder, rest, {"--no-comments"}));
    const auto [top, bottom] = commentRows(1);
    EXPECT_GT(resting.bright, 30) << "the comment's text";
    EXPECT_GE(resting.top, top);
    EXPECT_LE(resting.bottom, bottom) << "only the band above the caption changes";

    // Once the next move is under way, and at its rest, the comment is gone.
    for (const int64_t tick : {timeline.moves[1].startTick + 1, moveSettledTick(timeline, 1)}) {
        const Still with = stillFrom(folder, tick);
        const Still without = stillFrom(folder, tick, {"--no-comments"});
        ASSERT_EQ(with.tick, without.tick);
        ASSERT_LE(with.tick, moveSettledTick(timeline, 1)) << "a moment of the next move";
        EXPECT_EQ(difference(with.image, without.image).pixels, 0) << "tick " << with.tick;
    }
    std::filesystem::remove_all(folder);
}

TEST(RecordCommentsGLTest, TheTitleCardShowsTheIntroductionUnderItsLines)
{
    const std::string pgn = gameText("Best by test");
    const std::string folder = folderWith(pgn);
    for (const char* name : {"with/", "without/"}) {
        const RecorderRun run =
            runRecorder(withSize({"game.pgn", "-o", name, "--frames", "0-0"},
                                 std::string(name) == "with/" ? std::vector<std::string>{}
                                                              : std::vector<std::string>{"--no-comments"}),
                        folder);
        ASSERT_EQ(run.status, 0) << run.err;
    }
    const Image with = decodePng(folder + "/with/frame-00000.png", WIDTH, HEIGHT);
    const Image without = decodePng(folder + "/without/frame-00000.png", WIDTH, HEIGHT);
    const GameInputResult game = loadGameInput(folder + "/game.pgn", 1, MissingScript::Refused);
    ASSERT_TRUE(game.input && game.input->record) << game.error;
    const WindowRect title = layoutCaption(titleCard(*game.input->record), WIDTH, HEIGHT).band;
    const Difference introduced = difference(with, without);
    EXPECT_GT(introduced.bright, 30) << "the introduction's text";
    EXPECT_GE(introduced.top, title.y + title.height) << "under the title card";
    EXPECT_LT(introduced.bottom, title.y + title.height + paragraphHeight(commentStyle(WIDTH, HEIGHT), 1));
    std::filesystem::remove_all(folder);
}

// A comment of 20,000 characters takes its few lines and no more; one of
// only control characters shows nothing.
TEST(RecordCommentsGLTest, HostileCommentsAreDrawnWithinTheirBand)
{
    std::string huge;
    while (huge.size() < 20000)
        huge += "Very long analysis ";
    struct Case {
        std::string comment;
        std::size_t lines;
    };
    for (const Case& c : {Case{huge, COMMENT_LINES}, Case{"\x01\x02\x03\x7f", 0}}) {
        const std::string pgn = gameText(c.comment);
        const std::string folder = folderWith(pgn);
        const GameTimeline timeline = pacedTimelineOf(pgn);
        const int64_t rest = moveSettledTick(timeline, 0);
        const Difference shown =
            difference(stillShowing(folder, rest), stillShowing(folder, rest, {"--no-comments"}));
        if (c.lines == 0) {
            EXPECT_EQ(shown.pixels, 0);
        } else {
            const auto [top, bottom] = commentRows(c.lines);
            EXPECT_GT(shown.bright, 100);
            EXPECT_GE(shown.top, top);
            EXPECT_LE(shown.bottom, bottom);
        }
        std::filesystem::remove_all(folder);
    }
}
