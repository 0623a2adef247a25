/*
 * Checks parseRecordOptions, which turns command-line words into RecordOptions or an error text.
 * The tests cover the defaults and both spellings of each option, a separate value and name=value.
 * They also check that the last of a repeated option wins and that --help and --version succeed
 * beside options that would otherwise conflict. A long table of refusals is matched against parts
 * of their messages. A table-driven check ties every row of recordOptionTable to the parser and
 * the usage text.
 */
#include <gtest/gtest.h>

#include "tests/support/command_words.h"
#include "tests/support/option_rows_check.h"
#include "tools/record/record_options.h"

TEST(RecordOptionsTest, DefaultsRecordTheWholeReplayToAnMp4AtThirtyTicks)
{
    // With no words at all the parse succeeds, and end and still stay unset: a video of the whole
    // replay.
    const ParsedOptions parsed = parseRecordOptions({});
    ASSERT_TRUE(parsed.options) << parsed.error;
    EXPECT_EQ(parsed.options->output, "replay.mp4");
    EXPECT_EQ(parsed.options->ticksPerSecond, 30);
    EXPECT_EQ(parsed.options->width, 1024);
    EXPECT_EQ(parsed.options->height, 768);
    EXPECT_EQ(parsed.options->startSeconds, 0);
    EXPECT_FALSE(parsed.options->endSeconds);
    EXPECT_FALSE(parsed.options->stillSeconds);
}

TEST(RecordOptionsTest, ReadsEveryOptionInBothSpellings)
{
    struct Case {
        std::string line;
        std::string output;
        double rate;
        int width, height;
        double start;
        double end;
    };
    // The rows cover both spellings and an upper-case X in --size. They also cover a leading plus
    // in +2 and exponent notation, 2e1 for 20. The bounds 1000 ticks and 8192 or 16 pixels a side
    // are accepted. A repeated --rate keeps the later 12 over 0.5. Without -o the output stays
    // replay.mp4.
    const Case cases[] = {
        {"-o a.mp4 --rate 10 --size 320x240 --start 1.5 --end 4", "a.mp4", 10, 320, 240, 1.5, 4},
        {"--output=frames/ --rate=29.97 --size=640X360 --start=0 --end=+2", "frames/", 29.97, 640, 360, 0, 2},
        {"--output b --rate 1000 --size 8192x16 --end 86400", "b", 1000, 8192, 16, 0, 86400},
        {"--rate 0.5 --rate 12 --size 16x8192 --start 2e1 --end 3e1", "replay.mp4", 12, 16, 8192, 20, 30},
    };
    for (const Case& c : cases) {
        const ParsedOptions parsed = parseRecordOptions(words(c.line));
        ASSERT_TRUE(parsed.options) << c.line << ": " << parsed.error;
        EXPECT_EQ(parsed.options->output, c.output) << c.line;
        EXPECT_DOUBLE_EQ(parsed.options->ticksPerSecond, c.rate) << c.line;
        EXPECT_EQ(parsed.options->width, c.width) << c.line;
        EXPECT_EQ(parsed.options->height, c.height) << c.line;
        EXPECT_DOUBLE_EQ(parsed.options->startSeconds, c.start) << c.line;
        // Every row gives --end, so endSeconds must be set before it is read.
        ASSERT_TRUE(parsed.options->endSeconds) << c.line;
        EXPECT_DOUBLE_EQ(*parsed.options->endSeconds, c.end) << c.line;
    }
}

TEST(RecordOptionsTest, StillTakesATimeAndAFile)
{
    // --still takes two values, the time and the file, and options may follow them.
    const ParsedOptions parsed = parseRecordOptions(words("--rate 10 --still 2.5 mid.png --size 320x240"));
    ASSERT_TRUE(parsed.options) << parsed.error;
    ASSERT_TRUE(parsed.options->stillSeconds);
    EXPECT_DOUBLE_EQ(*parsed.options->stillSeconds, 2.5);
    EXPECT_EQ(parsed.options->stillPath, "mid.png");
    EXPECT_EQ(parsed.options->width, 320);
}

TEST(RecordOptionsTest, HelpWinsOverEverythingElse)
{
    // Each line asks for help. The last also pairs --still with -o, which the refusal table
    // rejects, yet it parses because help wins.
    for (const char* line : {"--help", "-h", "--rate 10 -h", "--still 1 a.png -o b.mp4 --help"}) {
        const ParsedOptions parsed = parseRecordOptions(words(line));
        ASSERT_TRUE(parsed.options) << line << ": " << parsed.error;
        EXPECT_TRUE(parsed.options->help) << line;
    }
    // The usage text must show --still with both of its values.
    EXPECT_NE(recordUsageText().find("--still SECONDS OUT.png"), std::string_view::npos);
}

TEST(RecordOptionsTest, ReadsAGameAndHowToShowIt)
{
    // One line sets every game and display option. Below, --speed 4 is read back from pace and
    // --no-captions as captions set to false.
    const ParsedOptions parsed = parseRecordOptions(
        words("game.pgn --game 3 --data stage --speed 4 --camera black --tilt 62.5 --from-move 10 --to-move 12 "
              "--no-captions --marks --fps-overlay --allow-empty -o game.gif"));
    ASSERT_TRUE(parsed.options) << parsed.error;
    const RecordOptions& options = *parsed.options;
    EXPECT_EQ(options.input, "game.pgn");
    EXPECT_EQ(options.game, 3);
    EXPECT_EQ(options.dataFolder, "stage");
    EXPECT_EQ(options.pace.speed, std::optional<double>(4));
    EXPECT_EQ(options.camera, std::optional<CameraView>(CameraView::BlackSide));
    EXPECT_EQ(options.tilt, 62.5f);
    EXPECT_EQ(options.fromMove, std::optional<int>(10));
    EXPECT_EQ(options.toMove, std::optional<int>(12));
    EXPECT_EQ(options.captions, std::optional<bool>(false));
    EXPECT_EQ(options.marks, std::optional<bool>(true));
    EXPECT_TRUE(options.fpsOverlay);
    EXPECT_TRUE(options.allowEmpty);
    EXPECT_EQ(options.output, "game.gif");

    // A lone "-" is taken as the input, not as an option.
    const ParsedOptions defaults = parseRecordOptions(words("-"));
    ASSERT_TRUE(defaults.options) << defaults.error;
    EXPECT_EQ(defaults.options->input, "-");
    // The pace and the camera follow the game when not given.
    EXPECT_FALSE(defaults.options->pace.speed);
    EXPECT_FALSE(defaults.options->pace.moveSeconds);
    EXPECT_FALSE(defaults.options->camera);
    EXPECT_EQ(defaults.options->tilt, DEFAULT_TILT_DEGREES);
    // With no caption switch, captions stays unset rather than false, unlike --no-captions above.
    EXPECT_FALSE(defaults.options->captions);
    EXPECT_FALSE(defaults.options->fpsOverlay);
}

TEST(RecordOptionsTest, TheMaterialPanelIsShownOnlyWhenAskedFor)
{
    // Whichever of --material and --no-material comes last wins; with neither, the panel is off.
    for (const auto& [line, material] : {std::pair{"game.pgn", false}, std::pair{"game.pgn --material", true},
                                         std::pair{"--material game.pgn --no-material", false}}) {
        const ParsedOptions parsed = parseRecordOptions(words(line));
        ASSERT_TRUE(parsed.options) << line << ": " << parsed.error;
        EXPECT_EQ(parsed.options->material, material) << line;
    }
    EXPECT_NE(recordUsageText().find("--material"), std::string_view::npos);
}

TEST(RecordOptionsTest, HighQualityDrawsTwiceTheSizeEachWay)
{
    // drawnScale is 2 only for --quality high, and the last --quality given counts. 4096x4096 is
    // accepted with high, the largest side the refusal table allows with it.
    for (const auto& [line, scale] : {std::pair{"game.pgn", 1}, std::pair{"game.pgn --quality draft", 1},
                                      std::pair{"game.pgn --quality high", 2},
                                      std::pair{"game.pgn --quality high --size 4096x4096", 2},
                                      std::pair{"--quality=high game.pgn --quality draft", 1}}) {
        const ParsedOptions parsed = parseRecordOptions(words(line));
        ASSERT_TRUE(parsed.options) << line << ": " << parsed.error;
        EXPECT_EQ(parsed.options->drawnScale, scale) << line;
    }
    // Any value other than draft or high is refused, and the message echoes it.
    const ParsedOptions refused = parseRecordOptions(words("game.pgn --quality best"));
    EXPECT_FALSE(refused.options);
    EXPECT_NE(refused.error.find("--quality wants draft or high, not 'best'"), std::string::npos) << refused.error;
}

TEST(RecordOptionsTest, ReadsAMovePace)
{
    // A pace given by move time and pause leaves speed unset, and --pause 0 is kept as a real
    // zero.
    const ParsedOptions parsed = parseRecordOptions(words("game.pgn --move-time 1.5 --pause 0"));
    ASSERT_TRUE(parsed.options) << parsed.error;
    EXPECT_EQ(parsed.options->pace.moveSeconds, std::optional<double>(1.5));
    EXPECT_EQ(parsed.options->pace.pauseSeconds, std::optional<double>(0));
    EXPECT_FALSE(parsed.options->pace.speed);
}

TEST(RecordOptionsTest, VerboseOnlyWhenAsked)
{
    // -v and --verbose both set it, also beside --still.
    for (const auto& [line, verbose] : {std::pair{"-o a.mp4", false}, {"--verbose", true}, {"-v --still 1 a.png", true}}) {
        const ParsedOptions parsed = parseRecordOptions(words(line));
        ASSERT_TRUE(parsed.options) << line << ": " << parsed.error;
        EXPECT_EQ(parsed.options->verbose, verbose) << line;
    }
    EXPECT_NE(recordUsageText().find("-v, --verbose"), std::string_view::npos);
}

TEST(RecordOptionsTest, DoubleDashEndsTheOptions)
{
    // After --, "-odd.pgn" is read as the input although it starts with a dash; options before --
    // still count.
    const ParsedOptions parsed = parseRecordOptions(words("-v -- -odd.pgn"));
    ASSERT_TRUE(parsed.options) << parsed.error;
    EXPECT_EQ(parsed.options->input, "-odd.pgn");
    EXPECT_TRUE(parsed.options->verbose);
    // After --, even "--rate" is an input name, so two inputs are refused as two games.
    const ParsedOptions two = parseRecordOptions(words("-- a.pgn --rate"));
    EXPECT_FALSE(two.options);
    EXPECT_EQ(two.error, "one game at a time: 'a.pgn' and '--rate'");
}

TEST(RecordOptionsTest, ReadsJobsAndAPartOfTheFrames)
{
    struct Case {
        std::string line;
        int jobs;
        std::optional<std::pair<int64_t, int64_t>> frames;
    };
    // Each row pairs a line with its jobs and inclusive frame range. Jobs defaults to 1, --frames
    // 7-7 is a single frame, and when either option repeats the last one counts.
    const Case cases[] = {
        {"", 1, std::nullopt},
        {"--jobs 4", 4, std::nullopt},
        {"-j 16", 16, std::nullopt},
        {"--jobs=2 --frames 0-299", 2, std::make_pair(int64_t{0}, int64_t{299})},
        {"--frames=7-7", 1, std::make_pair(int64_t{7}, int64_t{7})},
        {"--jobs 3 --jobs 1 --frames 1-2 --frames 4-9", 1, std::make_pair(int64_t{4}, int64_t{9})},
    };
    for (const Case& c : cases) {
        const ParsedOptions parsed = parseRecordOptions(words(c.line));
        ASSERT_TRUE(parsed.options) << c.line << ": " << parsed.error;
        EXPECT_EQ(parsed.options->jobs, c.jobs) << c.line;
        EXPECT_EQ(parsed.options->frames, c.frames) << c.line;
    }
}

TEST(RecordOptionsTest, RefusesBadArgumentsWithAReason)
{
    // reason holds only a part of the expected message, so a row may check just the echoed value,
    // such as not '-30'.
    struct Case {
        std::string line;
        std::string reason;
    };
    // Refused values include out of range, malformed, nan or inf, and empty after '='. An option
    // without its value, an unknown option, a second input and conflicting pairs are refused too.
    // With --quality high each side is limited to 4096, since frames are drawn at twice the size.
    // --jobs needs the game as a file, so "-" is refused with it. A side too large for an int gets
    // the same --size message as any other bad size.
    const Case cases[] = {
        {"--rate 0", "--rate wants a number of ticks per second above 0"},
        {"--rate -30", "not '-30'"},
        {"--rate 1e-50", "not '1e-50'"},
        {"--rate abc", "not 'abc'"},
        {"--rate 10fps", "not '10fps'"},
        {"--rate nan", "not 'nan'"},
        {"--rate inf", "not 'inf'"},
        {"--rate 1001", "at most 1000"},
        {"--rate", "--rate needs a value"},
        {"--rate=", "not ''"},
        {"--size 4098x64 --quality high", "--quality high draws each frame at twice its size: --size takes at "
                                          "most 4096 pixels a side with it"},
        {"--quality high --size 64x8192", "at most 4096 pixels a side"},
        {"--size 320", "--size wants WIDTHxHEIGHT with each side 16 to 8192 pixels, such as 640x360, not '320'"},
        {"--size 320x", "not '320x'"},
        {"--size x240", "not 'x240'"},
        {"--size 320x240x2", "not '320x240x2'"},
        {"--size -320x240", "not '-320x240'"},
        {"--size 320.5x240", "not '320.5x240'"},
        {"--size 99999999999x240", "not '99999999999x240'"},
        {"--size 0x240", "each side 16 to 8192 pixels, such as 640x360, not '0x240'"},
        {"--size 8193x240", "not '8193x240'"},
        {"--start -1", "--start wants a number of seconds from 0 to 86400, not '-1'"},
        {"--end 86401", "--end wants a number of seconds from 0 to 86400"},
        {"--start 5 --end 5", "--end must come after --start"},
        {"--start 5 --end 2", "--end must come after --start"},
        {"--still 1", "--still needs SECONDS OUT.png"},
        {"--still soon a.png", "--still wants a number of seconds"},
        {"--still 1 a.png -o b.mp4", "--still writes one picture; it does not go with -o, --start or --end"},
        {"--still 1 a.png --start 1", "does not go with"},
        {"--still 1 a.png --end 3", "does not go with"},
        {"-o", "-o needs a value"},
        {"--output=", "--output needs a path"},
        {"--fps 30", "unknown option '--fps'"},
        {"a.pgn b.pgn", "one game at a time: 'a.pgn' and 'b.pgn'"},
        {"--speed 0.2", "--speed wants a number from 0.25 to 16 (replay seconds per video second), not '0.2'"},
        {"--speed 17", "not '17'"},
        {"--speed fast", "not 'fast'"},
        {"--speed nan", "not 'nan'"},
        {"--camera top", "--camera wants orbit, white, black or auto, not 'top'"},
        {"--camera", "--camera needs a value"},
        {"--camera free", "--camera wants orbit, white, black or auto, not 'free'"},
        {"--camera auto", "--camera auto films from the side of a player: name them with --for NAME"},
        {"--camera auto --camera white --for Ruy", "it does not go with a --camera other than auto"},
        {"--for Ruy --camera orbit", "--for films from that player's side; it does not go with a --camera other"},
        {"--for", "--for needs a value"},
        {"--tilt 29.9", "--tilt wants degrees from 30 to 89, not '29.9'"},
        {"--tilt 90", "not '90'"},
        {"--tilt -45", "not '-45'"},
        {"--tilt steep", "not 'steep'"},
        {"--tilt nan", "not 'nan'"},
        {"--tilt", "--tilt needs a value"},
        {"--for=", "--for needs a player's name"},
        {"--move-time 0.05", "--move-time wants a number of seconds from 0.1 to 10, not '0.05'"},
        {"--move-time 11", "not '11'"},
        {"--move-time soon", "not 'soon'"},
        {"--move-time nan", "not 'nan'"},
        {"--pause -1", "--pause wants a number of seconds from 0 to 10, not '-1'"},
        {"--pause 10.5", "not '10.5'"},
        {"--pause inf", "not 'inf'"},
        {"--speed 2 --move-time 1", "--speed plays the moves at the pieces' own pace; it does not go with --move-time or --pause"},
        {"--pause 1 --speed 2", "does not go with --move-time or --pause"},
        {"--from-move 0", "--from-move wants a whole number from 1 to 100000, not '0'"},
        {"--to-move 2.5", "not '2.5'"},
        {"--game -1", "--game wants a whole number from 1"},
        {"--from-move 12 --to-move 10", "--to-move 10 comes before --from-move 12"},
        {"--from-move 2 --start 3", "give moves (--from-move, --to-move) or seconds (--start, --end), not both"},
        {"--still 1 a.png --from-move 3", "--still writes one picture; it does not go with --from-move"},
        {"--data=", "--data needs a folder"},
        {"--captions=yes", "--captions takes no value"},
        {"--jobs 0", "--jobs wants a number of processes from 1 to 16, not '0'"},
        {"--jobs 17", "not '17'"},
        {"-j two", "not 'two'"},
        {"--jobs 2 --still 1 a.png", "--still writes one picture; it does not go with --jobs or --frames"},
        {"--frames 3-5 --still 1 a.png", "does not go with --jobs or --frames"},
        {"--jobs 2 -", "--jobs reads the game in each job: give it as a file, not on standard input"},
        {"--frames 5", "--frames wants FIRST-LAST, frame numbers from 0 with FIRST not after LAST, such as 0-299, "
                       "not '5'"},
        {"--frames 5-4", "not '5-4'"},
        {"--frames -3", "not '-3'"},
        {"--frames 2-x", "not '2-x'"},
        {"--in-place", "unknown option '--in-place'"},
        {"--in-place=1", "unknown option '--in-place=1'"},
    };
    // A refusal leaves options empty, and its error must contain the row's reason.
    for (const Case& c : cases) {
        const ParsedOptions parsed = parseRecordOptions(words(c.line));
        EXPECT_FALSE(parsed.options) << c.line;
        EXPECT_NE(parsed.error.find(c.reason), std::string::npos) << c.line << " gave: " << parsed.error;
    }
}

// An annotated game's arrows and squares are drawn unless turned off; the
// last switch given counts.
TEST(RecordOptionsTest, ArrowsAreDrawnUnlessTurnedOff)
{
    // Arrows are on unless turned off, and the last of --arrows and --no-arrows counts.
    for (const auto& [line, arrows] : {std::pair{"game.pgn", true}, {"game.pgn --no-arrows", false},
                                       {"--no-arrows game.pgn --arrows", true}, {"--arrows --no-arrows", false}}) {
        const ParsedOptions parsed = parseRecordOptions(words(line));
        ASSERT_TRUE(parsed.options) << line << ": " << parsed.error;
        EXPECT_EQ(parsed.options->arrows, arrows) << line;
        // Other overlays keep their own switches.
        EXPECT_FALSE(parsed.options->marks) << line;
        EXPECT_FALSE(parsed.options->captions) << line;
    }
    // A switch takes no value, so --no-arrows=yes is refused.
    EXPECT_FALSE(parseRecordOptions(words("--no-arrows=yes")).options);
    EXPECT_NE(recordUsageText().find("--no-arrows"), std::string_view::npos);
}

TEST(RecordOptionsTest, EveryRowOfTheTableIsTakenListedAndChecked)
{
    // Pairs each analysis option with --analyse for the row check.
    const Companions analyse = {
        {"--engine", {"--analyse"}}, {"--analyse-time", {"--analyse"}}, {"--depth", {"--analyse"}},
        {"--nodes", {"--analyse"}},  {"--engines", {"--analyse"}}};
    // checkEveryRow gets the option table, a function that parses a word list and returns only its
    // error text, and the usage text.
    checkEveryRow(
        recordOptionTable(),
        [](const std::vector<std::string>& words) {
            return parseRecordOptions({words.begin(), words.end()}).error;
        },
        recordUsageText(), analyse);
}

// A second --still would silently replace the first picture asked for.
TEST(RecordOptionsTest, OneStillAtATime)
{
    // A second --still is refused outright, unlike a repeated --rate or --frames, where the later
    // one wins.
    const ParsedOptions parsed = parseRecordOptions(words("--still 1 a.png --still 2 b.png"));
    EXPECT_FALSE(parsed.options);
    EXPECT_EQ(parsed.error, "--still given twice");
}

TEST(RecordOptionsTest, VersionNeedsNothingElse)
{
    // --version, like --help, parses even beside --still and -o, which otherwise conflict.
    const ParsedOptions parsed = parseRecordOptions(words("--still 1 a.png -o b.mp4 --version"));
    ASSERT_TRUE(parsed.options) << parsed.error;
    EXPECT_TRUE(parsed.options->version);
}
