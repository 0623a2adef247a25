#include "tools/pgn/command_line.h"

#include <climits>

#include "tools/common/argument_reader.h"

namespace tovarune {

CommandLine parseCommandLine(const std::vector<std::string_view>& arguments)
{
    PgnToolOptions options;
    bool haveInput = false;
    bool haveGame = false;
    bool haveRate = false;
    ArgumentReader reader{arguments};
    while (const std::optional<Argument> argument = nextArgument(reader)) {
        if (argument->operand) {
            if (haveInput)
                return {std::nullopt, "only one input file can be given"};
            options.input = argument->text;
            haveInput = true;
            continue;
        }
        if (asksForHelp(*argument)) {
            options.help = true;
            continue;
        }
        if (isFlag(*argument, "--list")) {
            options.list = true;
            continue;
        }
        const std::string_view name = argument->name;
        if (name != "--game" && name != "-o" && name != "--replay" && name != "--rate")
            return {std::nullopt, "unknown option " + std::string(argument->text)};
        const std::optional<std::string_view> value = optionValue(reader, *argument);
        if (!value)
            return {std::nullopt, std::string(name) + " needs a value"};
        if (name == "--game") {
            const std::optional<int> game = inRange(parseWholeNumber<int>(*value), 1, INT_MAX);
            if (!game)
                return {std::nullopt, "--game needs a game number from 1 up, not \"" + std::string(*value) + "\""};
            options.game = *game;
            haveGame = true;
        } else if (name == "-o") {
            options.output = *value;
            if (options.output.empty())
                return {std::nullopt, "-o needs a file name"};
        } else if (name == "--replay") {
            options.replay = *value;
            if (options.replay.empty())
                return {std::nullopt, "--replay needs a file name"};
        } else {
            const std::optional<double> rate = parseTickRate(*value);
            if (!rate)
                return {std::nullopt, "--rate needs a number of ticks per second above 0 and at most 1000, not \"" +
                                          std::string(*value) + "\""};
            options.ticksPerSecond = static_cast<float>(*rate);
            haveRate = true;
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
           "  --         what follows is FILE, even when it starts with '-'\n"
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
