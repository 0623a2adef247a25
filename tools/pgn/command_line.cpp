#include "tools/pgn/command_line.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace tovarune {

namespace {

std::optional<int> parseGameNumber(std::string_view text)
{
    int number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size() || number < 1)
        return std::nullopt;
    return number;
}

// A tick rate above 0 (also as a float) and at most the highest rate.
std::optional<float> parseTickRate(const std::string& text)
{
    if (text.empty() || std::isspace(static_cast<unsigned char>(text.front())))
        return std::nullopt;
    char* end = nullptr;
    const double rate = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size() || !std::isfinite(rate) || rate > MAX_REPLAY_TICKS_PER_SECOND ||
        static_cast<float>(rate) <= 0)
        return std::nullopt;
    return static_cast<float>(rate);
}

}  // namespace

CommandLine parseCommandLine(const std::vector<std::string_view>& arguments)
{
    PgnToolOptions options;
    bool haveInput = false;
    bool haveGame = false;
    bool haveRate = false;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        const bool takesValue = !optionsEnded && (argument == "--game" || argument == "-o" ||
                                                  argument == "--replay" || argument == "--rate");
        if (takesValue && i + 1 == arguments.size())
            return {std::nullopt, std::string(argument) + " needs a value"};

        if (optionsEnded || argument == "-" || !argument.starts_with('-')) {
            if (haveInput)
                return {std::nullopt, "only one input file can be given"};
            options.input = argument;
            haveInput = true;
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (argument == "--help" || argument == "-h") {
            options.help = true;
        } else if (argument == "--list") {
            options.list = true;
        } else if (argument == "--game") {
            const std::optional<int> game = parseGameNumber(arguments[++i]);
            if (!game)
                return {std::nullopt, "--game needs a game number from 1 up, not \"" + std::string(arguments[i]) + "\""};
            options.game = *game;
            haveGame = true;
        } else if (argument == "-o") {
            options.output = arguments[++i];
            if (options.output.empty())
                return {std::nullopt, "-o needs a file name"};
        } else if (argument == "--replay") {
            options.replay = arguments[++i];
            if (options.replay.empty())
                return {std::nullopt, "--replay needs a file name"};
        } else if (argument == "--rate") {
            const std::optional<float> rate = parseTickRate(std::string(arguments[++i]));
            if (!rate)
                return {std::nullopt, "--rate needs a number of ticks per second above 0 and at most 1000, not \"" +
                                          std::string(arguments[i]) + "\""};
            options.ticksPerSecond = *rate;
            haveRate = true;
        } else {
            return {std::nullopt, "unknown option " + std::string(argument)};
        }
    }
    if (options.help)
        return {options, {}};
    if (!options.replay.empty() && (haveInput || haveGame || options.list))
        return {std::nullopt, "--replay takes no PGN file, --game or --list"};
    if (haveRate && options.replay.empty())
        return {std::nullopt, "--rate needs --replay"};
    return {options, {}};
}

std::string_view usageText()
{
    return "Usage: tovarune-pgn [--game N] [--list] [-o OUT] [FILE|-]\n"
           "       tovarune-pgn --replay SCRIPT [--rate N] [-o OUT]\n"
           "Turns a game of a PGN file into the move script the Tovarune viewer replays,\n"
           "or replays a move script and prints the position it ends on.\n"
           "\n"
           "  FILE       PGN file to read; '-' or no FILE reads standard input\n"
           "  --game N   convert the N-th game of the file, counted from 1 (default 1)\n"
           "  --list     list the games instead: number, White, Black, Event and Result,\n"
           "             separated by tabs, one game per line\n"
           "  -o OUT     write to OUT instead of standard output; a file is replaced\n"
           "             only once the whole output is complete, keeping its mode; a\n"
           "             symbolic link is followed; a device or FIFO is written to\n"
           "  --replay SCRIPT\n"
           "             replay the move script SCRIPT ('-': standard input) as the\n"
           "             viewer does, without a window, and print the piece placement\n"
           "             of the final position as in FEN (promoted pieces by their new kind)\n"
           "  --rate N   update ticks per second for --replay, above 0 and at most 1000\n"
           "             (default 60)\n"
           "  -h, --help show this help\n"
           "\n"
           "Castling becomes two entries (king, then rook); en passant two entries (the\n"
           "taken pawn steps back to the square it skipped, then is taken there);\n"
           "a promotion one entry ending in q, r, b or n.\n"
           "\n"
           "A game without a result (a cut-off file) converts with a warning.\n"
           "\n"
           "Exit status: 0 on success, 1 when the game cannot be converted, the replay\n"
           "does not end on the board within 24 hours of ticks, or a file cannot be\n"
           "read or written, 2 for a bad command line. Nothing is written when the\n"
           "conversion fails.\n";
}

}  // namespace tovarune
