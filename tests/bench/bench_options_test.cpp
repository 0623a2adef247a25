/*
 * Checks parseBenchOptions and benchUsage without running the bench. parse turns a list of words
 * into the argc and argv that main would get and records whether they were accepted, the resulting
 * options and the error text. Accepted lines are compared field by field against the defaults plus
 * the expected changes, refused lines by their exact error, and the usage text by one line per
 * option with the default it states. The last test hands the option table, the parser and the
 * usage to checkEveryRow.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "tools/bench/bench_options.h"
#include "tests/support/option_rows_check.h"

namespace {

struct Parsed {
    bool accepted = false;
    BenchOptions options;
    std::string error;
};

// Parses the words as main receives them, after the program's name.
Parsed parse(std::vector<std::string> words)
{
    // The program name goes first, since argv[0] is not an option.
    words.insert(words.begin(), "tovarune-bench");
    std::vector<char*> argv;
    // argv points into words, which this function owns for the whole call, so the pointers stay
    // valid while parsing.
    for (std::string& word : words)
        argv.push_back(word.data());
    // A null entry closes the list, as argv[argc] does for main.
    argv.push_back(nullptr);
    Parsed parsed;
    parsed.accepted = parseBenchOptions(static_cast<int>(words.size()), argv.data(), parsed.options, parsed.error);
    return parsed;
}

std::string describe(const std::vector<std::string>& words)
{
    std::string text;
    for (const std::string& word : words)
        text += "'" + word + "' ";
    return text;
}

void expectSame(const BenchOptions& actual, const BenchOptions& expected, const std::string& context)
{
    // Every field is compared, so an option that also changes a field it should leave alone is
    // caught.
    EXPECT_EQ(actual.dataDirectory, expected.dataDirectory) << context;
    EXPECT_EQ(actual.frames, expected.frames) << context;
    EXPECT_EQ(actual.secondsBetweenFrames, expected.secondsBetweenFrames) << context;
    EXPECT_EQ(actual.rawLoadRuns, expected.rawLoadRuns) << context;
    EXPECT_EQ(actual.quick, expected.quick) << context;
    EXPECT_EQ(actual.check, expected.check) << context;
    EXPECT_EQ(actual.verbose, expected.verbose) << context;
    EXPECT_EQ(actual.bareWindow, expected.bareWindow) << context;
    EXPECT_EQ(actual.help, expected.help) << context;
}

std::string usageLineOf(const std::string& option)
{
    const std::string usage = benchUsage();
    // Spaces on both sides keep an option from matching a longer option that begins with it; the
    // line runs from the match to the next newline.
    const std::size_t at = usage.find(" " + option + " ");
    if (at == std::string::npos)
        return {};
    return usage.substr(at, usage.find('\n', at) - at);
}

}  // namespace

TEST(BenchOptionsTest, AcceptedCommandLinesSetTheirOptionsAndLeaveTheRest)
{
    struct Case {
        std::vector<std::string> words;
        std::function<void(BenchOptions&)> expectedChange;  // from the defaults
    };
    // Later words win: a repeated --frames keeps the last value, --quick sets frames to
    // QUICK_FRAMES and one raw load run unless --frames or --load-runs comes after it, and --help
    // is accepted alongside other options.
    const Case cases[] = {
        {{}, [](BenchOptions&) {}},
        {{"--frames", "3"}, [](BenchOptions& o) { o.frames = 3; }},
        {{"--frames", "7", "--frames", "9"}, [](BenchOptions& o) { o.frames = 9; }},
        {{"--step", "0"}, [](BenchOptions& o) { o.secondsBetweenFrames = 0; }},
        {{"--step", "0.25"}, [](BenchOptions& o) { o.secondsBetweenFrames = 0.25; }},
        {{"--load-runs", "2"}, [](BenchOptions& o) { o.rawLoadRuns = 2; }},
        {{"--check", "--quick", "--frames", "3"},
         [](BenchOptions& o) {
             o.check = true;
             o.quick = true;
             o.frames = 3;
             o.rawLoadRuns = 1;
         }},
        {{"--bare-window"}, [](BenchOptions& o) { o.bareWindow = true; }},
        {{"--data", "/tmp/stage", "--quick", "--verbose"},
         [](BenchOptions& o) {
             o.dataDirectory = "/tmp/stage";
             o.quick = true;
             o.frames = QUICK_FRAMES;
             o.rawLoadRuns = 1;
             o.verbose = true;
         }},
        {{"--frames", "3", "--quick", "--load-runs", "4"},
         [](BenchOptions& o) {
             o.quick = true;
             o.frames = QUICK_FRAMES;
             o.rawLoadRuns = 4;
         }},
        {{"--help"}, [](BenchOptions& o) { o.help = true; }},
        {{"-h"}, [](BenchOptions& o) { o.help = true; }},
        {{"--frames", "3", "--help"},
         [](BenchOptions& o) {
             o.frames = 3;
             o.help = true;
         }},
    };
    for (const Case& c : cases) {
        const Parsed parsed = parse(c.words);
        EXPECT_TRUE(parsed.accepted) << describe(c.words) << parsed.error;
        // An accepted line must leave the error empty.
        EXPECT_EQ(parsed.error, "") << describe(c.words);
        // Expected options start from the defaults and take only the case's changes.
        BenchOptions expected;
        c.expectedChange(expected);
        expectSame(parsed.options, expected, describe(c.words));
    }
}

TEST(BenchOptionsTest, RefusedCommandLinesSayWhichWordIsWrong)
{
    struct Case {
        std::vector<std::string> words;
        std::string error;
    };
    // --frames and --load-runs take whole numbers from 1 to 1000000, so fractions, trailing
    // letters, empty text and nan are refused; --step takes any number of seconds from 0 to
    // 1000000, so 0.25 passes earlier but -1 and inf do not. Only -h has a short form.
    const Case cases[] = {
        {{"--frames", "0"}, "--frames wants a whole number from 1 to 1000000, not '0'"},
        {{"--frames", "-2"}, "--frames wants a whole number from 1 to 1000000, not '-2'"},
        {{"--frames", "many"}, "--frames wants a whole number from 1 to 1000000, not 'many'"},
        {{"--frames", "3x"}, "--frames wants a whole number from 1 to 1000000, not '3x'"},
        {{"--frames", ""}, "--frames wants a whole number from 1 to 1000000, not ''"},
        {{"--frames", "2.5"}, "--frames wants a whole number from 1 to 1000000, not '2.5'"},
        {{"--frames", "2000000"}, "--frames wants a whole number from 1 to 1000000, not '2000000'"},
        {{"--frames", "nan"}, "--frames wants a whole number from 1 to 1000000, not 'nan'"},
        {{"--step", "-1"}, "--step wants a number of seconds from 0 to 1000000, not '-1'"},
        {{"--step", "inf"}, "--step wants a number of seconds from 0 to 1000000, not 'inf'"},
        {{"--startup-runs", "3"}, "unknown option '--startup-runs'"},
        {{"--load-runs", "1.5"}, "--load-runs wants a whole number from 1 to 1000000, not '1.5'"},
        {{"--frames"}, "--frames needs a value"},
        {{"--quick", "--data"}, "--data needs a value"},
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"frames", "3"}, "unexpected argument 'frames'"},
        {{"--quick", "-q"}, "unknown option '-q'"},
    };
    for (const Case& c : cases) {
        const Parsed parsed = parse(c.words);
        EXPECT_FALSE(parsed.accepted) << describe(c.words);
        // The error is the bare reason, without the program-name prefix and help hint that the
        // command-line test sees on stderr.
        EXPECT_EQ(parsed.error, c.error) << describe(c.words);
    }
}

TEST(BenchOptionsTest, UsageNamesEveryOptionWithTheDefaultItStates)
{
    const BenchOptions defaults;
    char step[32];
    // %g prints the default without trailing zeros, as the usage text is expected to, where
    // to_string would give six decimals.
    std::snprintf(step, sizeof step, "%g", defaults.secondsBetweenFrames);
    struct Case {
        std::string option;
        std::string defaultValue;  // empty for options without a default
    };
    const Case cases[] = {
        {"--data DIR", ""},
        {"--frames N", std::to_string(defaults.frames)},
        {"--step SECONDS", step},
        {"--load-runs N", std::to_string(defaults.rawLoadRuns)},
        {"--quick", ""},
        {"--check", ""},
        {"--verbose", ""},
        {"--bare-window", ""},
        {"--help", ""},
    };
    for (const Case& c : cases) {
        const std::string line = usageLineOf(c.option);
        EXPECT_NE(line, "") << c.option;
        if (!c.defaultValue.empty()) {
            // A stated default must appear as (default X) on that option's own line.
            EXPECT_NE(line.find("(default " + c.defaultValue + ")"), std::string::npos) << line;
        }
    }
    // The usage also has to mention the BENCH line.
    EXPECT_NE(std::string(benchUsage()).find("BENCH"), std::string::npos);
}

TEST(BenchOptionsTest, EveryRowOfTheTableIsTakenListedAndChecked)
{
    // The parser is reduced to its error text for each list of words.
    checkEveryRow(
        benchOptionTable(), [](const std::vector<std::string>& words) { return parse(words).error; }, benchUsage());
}
