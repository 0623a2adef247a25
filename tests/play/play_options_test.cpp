#include <gtest/gtest.h>

#include <optional>
#include <string_view>
#include <vector>

#include "tools/play/play_options.h"
#include "tests/support/option_rows_check.h"

TEST(PlayOptions, ReadsAGameAndItsOptions)
{
    // The "--data=stage" form is read the same as a switch followed by its value.
    const ParsedPlayOptions parsed = parsePlayOptions({"games.pgn", "--game", "3", "--data=stage", "--verbose"});
    ASSERT_TRUE(parsed.options) << parsed.error;
    EXPECT_EQ(parsed.options->input, "games.pgn");
    EXPECT_EQ(parsed.options->game, 3);
    EXPECT_EQ(parsed.options->dataFolder, "stage");
    EXPECT_TRUE(parsed.options->verbose);
    EXPECT_FALSE(parsed.options->help);

    // An empty argument list is accepted: there is no input name, and the game defaults to 1.
    const ParsedPlayOptions none = parsePlayOptions({});
    ASSERT_TRUE(none.options);
    EXPECT_EQ(none.options->input, "");
    EXPECT_EQ(none.options->game, 1);
    // A lone "-" is taken as the input name, not as a switch.
    const ParsedPlayOptions stdinGame = parsePlayOptions({"-", "--help"});
    ASSERT_TRUE(stdinGame.options);
    EXPECT_EQ(stdinGame.options->input, "-");
    EXPECT_TRUE(stdinGame.options->help);
    // After "--", a word that starts with dashes is the input name, not an option.
    const ParsedPlayOptions dashed = parsePlayOptions({"--", "--odd-name.pgn"});
    ASSERT_TRUE(dashed.options);
    EXPECT_EQ(dashed.options->input, "--odd-name.pgn");
    const ParsedPlayOptions shortVerbose = parsePlayOptions({"-v"});
    ASSERT_TRUE(shortVerbose.options);
    EXPECT_TRUE(shortVerbose.options->verbose);
}

TEST(PlayOptions, RefusesWhatMakesNoSense)
{
    // Each line here is refused and must come with a non-empty error. The faults are values the
    // switch refuses, a switch left without its value, a number followed by letters, a negative
    // game, two input names, an empty data folder and an unknown short switch.
    const std::vector<std::vector<std::string_view>> bad = {
        {"--speed", "32"}, {"--game"}, {"--game", "0"}, {"--game", "2x"}, {"--game=-1"},
        {"a.pgn", "b.pgn"}, {"--data="}, {"-x"},
    };
    for (const auto& arguments : bad) {
        const ParsedPlayOptions parsed = parsePlayOptions(arguments);
        EXPECT_FALSE(parsed.options) << arguments.front();
        EXPECT_FALSE(parsed.error.empty()) << arguments.front();
    }
}

// --tilt sets how steeply the white and black views look down, in the range a user may choose.
TEST(PlayOptions, TiltTakesDegreesInItsRange)
{
    // An unset tilt marks a command line the parser must refuse.
    struct Case {
        std::vector<std::string_view> arguments;
        std::optional<float> tilt;  // unset: refused
    };
    // From these cases the accepted range runs from 30 to 89 degrees inclusive: 29 and 90 fail. A
    // second --tilt replaces the first, so 45 then 70 gives 70.
    const Case cases[] = {
        {{}, DEFAULT_TILT_DEGREES},
        {{"--tilt", "30"}, 30.0f},
        {{"--tilt=89"}, 89.0f},
        {{"--tilt", "45", "--tilt", "70"}, 70.0f},
        {{"--tilt", "29"}, std::nullopt},
        {{"--tilt", "90"}, std::nullopt},
        {{"--tilt", "high"}, std::nullopt},
        {{"--tilt"}, std::nullopt},
    };
    for (const Case& c : cases) {
        const ParsedPlayOptions parsed = parsePlayOptions(c.arguments);
        // A refused case must have no options, and its error must name --tilt.
        ASSERT_EQ(parsed.options.has_value(), c.tilt.has_value()) << parsed.error;
        if (c.tilt)
            EXPECT_EQ(parsed.options->tilt, *c.tilt);
        else
            EXPECT_NE(parsed.error.find("--tilt"), std::string::npos) << parsed.error;
    }
}

// --for names the player whose side the game is watched from; --camera auto
// says the same and needs the name.
TEST(PlayOptions, ForNamesThePlayerWhoseSideIsShown)
{
    // Whenever --for names a player, the camera is left unset, even after "--camera white" and
    // then "auto". "--camera auto" without a name is accepted only because a later "--camera free"
    // replaces it.
    const struct {
        std::vector<std::string_view> arguments;
        std::string forPlayer;
        std::optional<PlayerCamera> camera;
    } taken[] = {
        {{"--for", "Carlsen"}, "Carlsen", std::nullopt},
        {{"--camera", "auto", "--for=Magnus Carlsen"}, "Magnus Carlsen", std::nullopt},
        {{"--camera", "white", "--camera", "auto", "--for", "Carlsen"}, "Carlsen", std::nullopt},
        {{"--camera", "auto", "--camera", "free"}, "", PlayerCamera::Free},
    };
    for (const auto& c : taken) {
        const ParsedPlayOptions parsed = parsePlayOptions(c.arguments);
        ASSERT_TRUE(parsed.options) << parsed.error;
        EXPECT_EQ(parsed.options->forPlayer, c.forPlayer);
        EXPECT_EQ(parsed.options->camera, c.camera) << c.forPlayer;
    }
    // These cases compare the whole error text, so changing a message's wording breaks them.
    const struct {
        std::vector<std::string_view> arguments;
        std::string error;
    } refused[] = {
        {{"--camera", "auto"}, "--camera auto films from the side of a player: name them with --for NAME"},
        {{"--for", "Carlsen", "--camera", "black"},
         "--for films from that player's side; it does not go with a --camera other than auto"},
        {{"--for"}, "--for needs a value"},
        {{"--for="}, "--for needs a player's name"},
    };
    for (const auto& c : refused) {
        const ParsedPlayOptions parsed = parsePlayOptions(c.arguments);
        EXPECT_FALSE(parsed.options);
        EXPECT_EQ(parsed.error, c.error);
    }
    EXPECT_NE(playUsageText().find("--for NAME"), std::string_view::npos);
}

TEST(PlayOptions, ArrowsAreDrawnUnlessTurnedOff)
{
    // The later of --arrows and --no-arrows wins. Arrows are on when neither is given, and an
    // unrelated --camera does not change the result.
    const std::vector<std::pair<std::vector<std::string_view>, bool>> cases = {
        {{"game.pgn"}, true},
        {{"game.pgn", "--no-arrows"}, false},
        {{"--no-arrows", "--arrows"}, true},
        {{"--arrows", "--no-arrows", "--camera", "black"}, false},
    };
    for (const auto& [arguments, arrows] : cases) {
        const ParsedPlayOptions parsed = parsePlayOptions(arguments);
        ASSERT_TRUE(parsed.options) << parsed.error;
        EXPECT_EQ(parsed.options->arrows, arrows) << arguments.back();
    }
    // The on/off switch takes no "=value" form.
    EXPECT_FALSE(parsePlayOptions({"--no-arrows=1"}).options);
    EXPECT_NE(playUsageText().find("--no-arrows"), std::string_view::npos);
}

TEST(PlayOptions, EveryRowOfTheTableIsTakenListedAndChecked)
{
    // Pairs each of these analysis options with --analyse for the shared row checker.
    const Companions analyse = {
        {"--engine", {"--analyse"}}, {"--analyse-time", {"--analyse"}}, {"--depth", {"--analyse"}},
        {"--nodes", {"--analyse"}},  {"--engines", {"--analyse"}}};
    checkEveryRow(
        playOptionTable(),
        [](const std::vector<std::string>& words) { return parsePlayOptions({words.begin(), words.end()}).error; },
        playUsageText(), analyse);
}

// The recorder's options for what the player always shows are taken, so
// that one command line serves both.
TEST(PlayOptions, TakesTheRecordersMaterialSwitch)
{
    // Both forms of the switch are accepted on either side of the input name, and the input is
    // still read.
    for (const std::vector<std::string_view>& arguments :
         {std::vector<std::string_view>{"game.pgn", "--material"}, {"--no-material", "game.pgn"}}) {
        const ParsedPlayOptions parsed = parsePlayOptions(arguments);
        ASSERT_TRUE(parsed.options) << parsed.error;
        EXPECT_EQ(parsed.options->input, "game.pgn");
    }
}
