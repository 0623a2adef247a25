#include "tools/pgn/command_line.h"

#include <charconv>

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

}  // namespace

CommandLine parseCommandLine(const std::vector<std::string_view>& arguments)
{
    PgnToolOptions options;
    bool haveInput = false;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        const bool takesValue = !optionsEnded && (argument == "--game" || argument == "-o");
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
        } else if (argument == "-o") {
            options.output = arguments[++i];
            if (options.output.empty())
                return {std::nullopt, "-o needs a file name"};
        } else {
            return {std::nullopt, "unknown option " + std::string(argument)};
        }
    }
    return {options, {}};
}

std::string_view usageText()
{
    return "Usage: tovarune-pgn [--game N] [--list] [-o OUT] [FILE|-]\n"
           "Turns a game of a PGN file into the move script the Tovarune viewer replays.\n"
           "\n"
           "  FILE       PGN file to read; '-' or no FILE reads standard input\n"
           "  --game N   convert the N-th game of the file, counted from 1 (default 1)\n"
           "  --list     list the games instead: number, White, Black, Event and Result,\n"
           "             separated by tabs, one game per line\n"
           "  -o OUT     write to OUT instead of standard output; OUT is replaced only\n"
           "             once the whole game has converted\n"
           "  -h, --help show this help\n"
           "\n"
           "Castling becomes two entries (king, then rook); en passant two entries (the\n"
           "taken pawn steps back to the square it skipped, then is taken there);\n"
           "a promotion one entry ending in q, r, b or n.\n"
           "\n"
           "Exit status: 0 on success, 1 when the game cannot be converted or a file\n"
           "cannot be read or written, 2 for a bad command line. Nothing is written\n"
           "when the conversion fails.\n";
}

}  // namespace tovarune
