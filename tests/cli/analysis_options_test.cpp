/*
 * Checks that the recorder and the player read the engine-analysis options in the same way. Each
 * case line is split into words and handed to parseRecordOptions and to parsePlayOptions. The
 * recorder and player helpers reduce the two parsers' different result types to one Parsed pair,
 * so each case runs twice through the same assertions. Accepted lines must give the listed values,
 * with defaults filled in for options not given. Refused lines must give no options and exactly
 * the listed message. A last check looks for each option's spelling in both usage texts.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "tools/play/play_options.h"
#include "tools/record/record_options.h"

// The engine's options, read the same way by the recorder and the player.

namespace {

// Splits on whitespace by stream extraction, so runs of spaces collapse and an empty line gives an
// empty vector. Nothing is quoted, so no value here can hold a space.
std::vector<std::string> words(const std::string& line)
{
    std::istringstream in(line);
    std::vector<std::string> result;
    for (std::string word; in >> word;)
        result.push_back(word);
    return result;
}

// The cases expect options to be empty exactly when the line was refused, with error then holding
// the message.
struct Parsed {
    std::optional<AnalysisOptions> options;
    std::string error;
};

Parsed recorder(const std::string& line)
{
    // kept stays alive until the analysis has been copied into the returned optional, so the
    // parser may refer to its strings until then.
    const std::vector<std::string> kept = words(line);
    const ParsedOptions parsed = parseRecordOptions({kept.begin(), kept.end()});
    // Only the analysis part of the parsed options is kept; the error text passes through as
    // given.
    return {parsed.options ? std::optional(parsed.options->analysis) : std::nullopt, parsed.error};
}

// Same shape as recorder but with the play parser, so any difference between the two readers fails
// the same case.
Parsed player(const std::string& line)
{
    const std::vector<std::string> kept = words(line);
    const ParsedPlayOptions parsed = parsePlayOptions({kept.begin(), kept.end()});
    return {parsed.options ? std::optional(parsed.options->analysis) : std::nullopt, parsed.error};
}

}  // namespace

TEST(AnalysisOptionsTest, ReadsTheEngineOptions)
{
    // timeMs, depth and nodes are the expected analyseTimeMs, depth and nodes. Every case without
    // --depth expects 0, and every case without --analyse-time expects 200.
    struct Case {
        std::string line;
        bool analyse, optional;
        std::string engine;
        int timeMs, depth;
        long long nodes;
    };
    // Options may come before or after the game operand, as "--x v" or "--x=v".
    // "--analyse=optional" sets both analyse and optional. 10, 60000, 1, 60, 1000 and 100000000
    // are the edge values the refusal cases bound from the other side.
    const Case cases[] = {
        {"game.pgn", false, false, "stockfish", 200, 0, AnalysisOptions::DEFAULT_NODES},
        {"--analyse game.pgn", true, false, "stockfish", 200, 0, AnalysisOptions::DEFAULT_NODES},
        {"game.pgn --analyse=optional", true, true, "stockfish", 200, 0, AnalysisOptions::DEFAULT_NODES},
        {"--analyse --engine /opt/sf --analyse-time 10", true, false, "/opt/sf", 10, 0, AnalysisOptions::DEFAULT_NODES},
        {"--analyse --engine=sf --analyse-time=60000", true, false, "sf", 60000, 0, AnalysisOptions::DEFAULT_NODES},
        {"--analyse --depth 1", true, false, "stockfish", 200, 1, AnalysisOptions::DEFAULT_NODES},
        {"--depth=60 --analyse=optional", true, true, "stockfish", 200, 60, AnalysisOptions::DEFAULT_NODES},
        {"--analyse --nodes 1000", true, false, "stockfish", 200, 0, 1000},
        {"--nodes=100000000 --analyse", true, false, "stockfish", 200, 0, 100000000},
    };
    for (const Case& c : cases)
        for (const auto& parse : {recorder, player}) {
            const Parsed parsed = parse(c.line);
            // ASSERT ends this iteration on failure, so the options dereferences below are only
            // reached when options exist; the parser's message is printed with the line.
            ASSERT_TRUE(parsed.options) << c.line << ": " << parsed.error;
            EXPECT_EQ(parsed.options->analyse, c.analyse) << c.line;
            EXPECT_EQ(parsed.options->optional, c.optional) << c.line;
            EXPECT_EQ(parsed.options->engine, c.engine) << c.line;
            EXPECT_EQ(parsed.options->analyseTimeMs, c.timeMs) << c.line;
            EXPECT_EQ(parsed.options->depth, c.depth) << c.line;
            EXPECT_EQ(parsed.options->nodes, c.nodes) << c.line;
        }
}

TEST(AnalysisOptionsTest, RefusesValuesOutOfRangeAndOptionsThatDoNotGoTogether)
{
    struct Case {
        std::string line;
        std::string error;
    };
    // Each range is probed one past each end: 9/60001 for time, 0/61 for depth, 999/100000001 for
    // nodes, 0/65 for engines. "1.5" and "x" are refused as not whole. "-5000" shows that a word
    // starting with '-' is still taken as the value. "--engine" with no word and "--engine=" with
    // an empty value get different messages. Time with depth conflicts, and nodes conflicts with
    // either. Engine, time and depth share one "need --analyse" message, while nodes and engines
    // each have their own.
    const Case cases[] = {
        {"--analyse --analyse-time 9", "--analyse-time wants milliseconds from 10 to 60000, not '9'"},
        {"--analyse --analyse-time 60001", "--analyse-time wants milliseconds from 10 to 60000, not '60001'"},
        {"--analyse --analyse-time 1.5", "--analyse-time wants milliseconds from 10 to 60000, not '1.5'"},
        {"--analyse --depth 0", "--depth wants a depth from 1 to 60, not '0'"},
        {"--analyse --depth 61", "--depth wants a depth from 1 to 60, not '61'"},
        {"--analyse --depth x", "--depth wants a depth from 1 to 60, not 'x'"},
        {"--analyse --depth", "--depth needs a value"},
        {"--analyse --engine", "--engine needs a value"},
        {"--analyse --engine=", "--engine needs a program"},
        {"--analyse=yes", "--analyse wants no value but optional, not 'yes'"},
        {"--analyse --depth 5 --analyse-time 100", "--analyse-time and --depth cannot both be given"},
        {"--engine stockfish game.pgn", "--engine, --analyse-time and --depth need --analyse"},
        {"--depth 5", "--engine, --analyse-time and --depth need --analyse"},
        {"--analyse-time 100", "--engine, --analyse-time and --depth need --analyse"},
        {"--analyse --nodes 999", "--nodes wants nodes from 1000 to 100000000, not '999'"},
        {"--analyse --nodes 100000001", "--nodes wants nodes from 1000 to 100000000, not '100000001'"},
        {"--analyse --nodes -5000", "--nodes wants nodes from 1000 to 100000000, not '-5000'"},
        {"--analyse --nodes 5000 --depth 5", "--nodes cannot be given with --analyse-time or --depth"},
        {"--analyse --analyse-time 100 --nodes 5000", "--nodes cannot be given with --analyse-time or --depth"},
        {"--nodes 5000", "--nodes needs --analyse"},
        {"--engines 2", "--engines needs --analyse"},
        {"--analyse --engines 0", "--engines wants engines from 1 to 64, not '0'"},
        {"--analyse --engines 65", "--engines wants engines from 1 to 64, not '65'"},
    };
    for (const Case& c : cases)
        for (const auto& parse : {recorder, player}) {
            const Parsed parsed = parse(c.line);
            // EXPECT rather than ASSERT, so every case and both parsers are reported even after
            // one fails.
            EXPECT_FALSE(parsed.options) << c.line;
            EXPECT_EQ(parsed.error, c.error) << c.line;
        }
}

// Both usage texts name the options and the optional form.
TEST(AnalysisOptionsTest, TheUsageTextsNameThem)
{
    // "--analyse " keeps its trailing space so that it only matches the plain form, not
    // "--analyse=optional" or "--analyse-time".
    for (const std::string& text : {recordUsageText(), playUsageText()})
        for (const char* option : {"--analyse ", "--analyse=optional", "--engine PATH", "--analyse-time MS", "--depth N",
                                   "--nodes N", "--engines N"})
            EXPECT_NE(text.find(option), std::string::npos) << option;
}
