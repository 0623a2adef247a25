#include "tools/pgn/command_line.h"

#include <climits>

#include "tools/cli/argument_reader.h"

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
        if (const std::optional<std::string> error = readAnalysisOption(reader, *argument, options.analysis)) {
            if (!error->empty())
                return {std::nullopt, *error};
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
    // The converter writes the analysis or fails: there is no game shown without it.
    if (options.analysis.optional)
        return {std::nullopt, "--analyse=optional is for the recorder and the player; give --analyse"};
    if (!options.replay.empty() && (haveInput || haveGame || options.list))
        return {std::nullopt, "--replay takes no PGN file, --game or --list"};
    if (haveRate && options.replay.empty())
        return {std::nullopt, "--rate needs --replay"};
    if (options.analysis.analyse && (options.list || !options.replay.empty()))
        return {std::nullopt, "--analyse takes no --list or --replay"};
    if (const std::string conflict = analysisConflict(options.analysis); !conflict.empty())
        return {std::nullopt, conflict};
    return {options, {}};
}

std::string_view usageText()
{
    return "Usage: tovarune-pgn [--game N] [--list] [-o OUT] [FILE|-]\n"
           "       tovarune-pgn --analyse [--engine PATH] [--analyse-time MS | --depth N]\n"
           "                    [--game N] [-o OUT] [FILE|-]\n"
           "       tovarune-pgn --replay SCRIPT [--rate N] [-o OUT]\n"
           "Turns a game of a PGN file into the move script the Tovarune viewer replays,\n"
           "writes it back with a chess engine's evaluations, or replays a move script\n"
           "and prints the position it ends on.\n"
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
           "  --analyse  write the game as PGN with a UCI engine's evaluation after each\n"
           "             move ({[%eval 0.35]}, {[%eval #-3]}, from White's side) and\n"
           "             inaccuracies, mistakes and blunders marked $6, $2 and $4, the\n"
           "             better move as an arrow; answers are cached in\n"
           "             $XDG_CACHE_HOME/tovarune (else ~/.cache/tovarune)\n"
           "  --engine PATH\n"
           "             the UCI engine (default stockfish, looked for on PATH, then in\n"
           "             /usr/games); it runs with 2 threads and 64 MB of hash\n"
           "  --analyse-time MS\n"
           "             search each position MS milliseconds, 10 to 60000 (default 200)\n"
           "  --depth N  search each position to depth N, 1 to 60, instead\n"
           "  -h, --help show this help\n"
           "  --         what follows is FILE, even when it starts with '-'\n"
           "\n"
           "Castling becomes two entries (king, then rook); en passant two entries (the\n"
           "taken pawn steps back to the square it skipped, then is taken there);\n"
           "a promotion one entry ending in q, r, b or n.\n"
           "\n"
           "A game without a result (a cut-off file) converts with a warning.\n"
           "\n"
           "An engine must answer within 10 s beyond its search time (2 minutes a\n"
           "position with --depth), or the analysis ends with an error.\n"
           "\n"
           "Exit status: 0 on success, 1 when the game cannot be converted or analysed,\n"
           "the replay does not end on the board within 24 hours of ticks, or a file\n"
           "cannot be read or written, 2 for a bad command line. Nothing is written when\n"
           "the conversion or the analysis fails.\n";
}

}  // namespace tovarune
