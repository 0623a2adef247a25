#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tools/presentation/move_comment.h"
#include "tools/record/prepare_recording.h"

// How long a recording holds a commented move and the title card: the rest
// after a commented move and the title card with an introduction lengthened
// for their text to be read, only move by move and only with comments shown.

namespace {

const std::string INTRODUCTION = "A game of the old masters, fifty characters long!!";
const std::string LONG_COMMENT(400, 'z');  // read in more than the cap allows

std::string commentedGameFile()
{
    char folder[] = "/tmp/tovarune-comment-pace-XXXXXX";
    if (mkdtemp(folder) == nullptr)
        return {};
    const std::string path = std::string(folder) + "/game.pgn";
    std::ofstream(path) << "[White \"A\"]\n[Black \"B\"]\n\n{" << INTRODUCTION
                        << "}\n1. e4 {Fifteen letters} e5 {Fifteen letters} 2. Nf3 {" << LONG_COMMENT
                        << "} Nc6 3. Bb5 {\x01\x02} *\n";
    return path;
}

int64_t framesOf(const std::string& game, std::vector<std::string> extra)
{
    RecordOptions options;
    options.input = game;
    options.output = game.substr(0, game.rfind('/')) + "/frames/";
    options.ticksPerSecond = 10;
    for (std::size_t i = 0; i < extra.size(); ++i) {
        if (extra[i] == "--no-comments")
            options.comments = false;
        else if (extra[i] == "--no-captions")
            options.captions = false;
        else if (extra[i] == "--speed")
            options.pace.speed = std::stod(extra[++i]);
        else if (extra[i] == "--from-move")
            options.fromMove = std::stoi(extra[++i]);
    }
    const RecordingCheck check = prepareRecording(options);
    EXPECT_TRUE(check.recording) << check.error;
    return check.recording ? check.recording->job.expectedFrames : -1;
}

int64_t readingFrames(const std::string& text)
{
    return std::llround(readingSeconds(text) * 10);
}

}  // namespace

TEST(CommentPace, CommentsAndTheIntroductionLengthenTheirRests)
{
    const std::string game = commentedGameFile();
    ASSERT_FALSE(game.empty());
    const int64_t without = framesOf(game, {"--no-comments"});
    const int64_t title = std::llround((2 + readingSeconds(INTRODUCTION)) * 10) - 20;
    EXPECT_EQ(title, 33) << "50 characters, 3.3 seconds";
    EXPECT_EQ(readingFrames("Fifteen letters"), 10);
    EXPECT_EQ(readingFrames(LONG_COMMENT), 80) << "capped at 8 seconds";
    EXPECT_EQ(framesOf(game, {}), without + title + 10 + 10 + 80) << "the control characters are not read";
    EXPECT_EQ(framesOf(game, {"--no-captions"}), framesOf(game, {"--no-captions", "--no-comments"}))
        << "comments go with the captions";
    // A clip's title card names its moves, not the game's introduction; it
    // opens on the position 1... e5 reached, its comment read there.
    EXPECT_EQ(framesOf(game, {"--from-move", "2"}), framesOf(game, {"--from-move", "2", "--no-comments"}) + 10 + 80);
    // At the replay's own pace the moves keep their time.
    EXPECT_EQ(framesOf(game, {"--speed", "1"}), framesOf(game, {"--speed", "1", "--no-comments"}));
    std::filesystem::remove_all(game.substr(0, game.rfind('/')));
}

TEST(CommentPace, CommentsAreAnOptionOfTheirOwn)
{
    const auto parsed = [](std::vector<std::string_view> arguments) {
        const ParsedOptions options = parseRecordOptions(arguments);
        EXPECT_TRUE(options.options) << options.error;
        return options.options.value_or(RecordOptions{});
    };
    EXPECT_TRUE(parsed({"game.pgn"}).comments);
    EXPECT_FALSE(parsed({"game.pgn", "--no-comments"}).comments);
    EXPECT_TRUE(parsed({"--no-comments", "--comments"}).comments);
    EXPECT_FALSE(parseRecordOptions({"--no-comments=1"}).options);
    EXPECT_NE(recordUsageText().find("--no-comments"), std::string_view::npos);
}
