/*
 * Runs the converter: bad arguments end with status 2; help and version are printed before stop
 * signals are installed. Otherwise one mode runs, chosen in the order replay, analysis, list,
 * conversion. Every mode except the list builds its whole output first and hands it to
 * writeAndCommit; the list streams one line per game into the same OutputFile. After each long
 * step a stop signal is checked, and a stop discards a held temporary file and exits with 128 plus
 * the signal, while other failures exit with 1.
 */
#include "tools/process/stop_signals.h"
#include "tools/pgn/command_line.h"
#include "chess/game_conversion.h"
#include "tools/pgn/game_list.h"
#include "tools/pgn/output_file.h"
#include "chess/pgn_file.h"
#include "chess/pgn_reader.h"
#include "tools/pgn/script_position.h"
#include "tools/pgn/stoppable_input.h"

#include "replay/script_text.h"
#include "tools/game/analyse_input.h"
#include "tools/engine/analysed_pgn.h"
#include "tools/engine/game_analysis.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace {

// Returns the status so callers can write "return fail(...)"; 2 is passed only for command-line
// errors.
int fail(const std::string& message, int status = 1)
{
    std::fprintf(stderr, "tovarune-pgn: %s\n", message.c_str());
    return status;
}

void warn(const std::string& message)
{
    std::fprintf(stderr, "tovarune-pgn: warning: %s\n", message.c_str());
}

// A stop leaves a file output as it was; a device or standard output keeps
// what was already written to it.
int stoppedBy(int signal, const std::string& detail = {})
{
    // 128 plus the signal number, as shells report a death by signal: signal 2 gives status 130.
    return fail(std::string("stopped by ") + stopSignalName(signal) + detail, 128 + signal);
}

int stopped(int signal, tovarune::OutputFile& output)
{
    // Read before discardOutputFile, which clears `temporary`; a temporary path means a regular
    // file that is left untouched.
    const bool held = !output.temporary.empty();
    tovarune::discardOutputFile(output);
    return stoppedBy(signal, held ? "; nothing written to " + output.name : "");
}

// Maps the empty default to "-", which openOutputFile takes as standard output.
std::string outputPath(const tovarune::PgnToolOptions& options)
{
    return options.output.empty() ? "-" : options.output;
}

// Writes the complete output, or reports why it could not be.
int writeAndCommit(const tovarune::PgnToolOptions& options, const std::string& text)
{
    tovarune::OutputFile output;
    if (const std::string error = tovarune::openOutputFile(outputPath(options), output); !error.empty())
        return fail(error);
    // A stop that arrived while the output was computed or opened is honoured before any byte is
    // written.
    if (const int signal = stopSignal(); signal != 0)
        return stopped(signal, output);
    // Write errors are not returned here; OutputFile keeps the first one and commitOutputFile
    // reports it.
    tovarune::writeOutput(output, text);
    const std::string error = tovarune::commitOutputFile(output);
    return error.empty() ? 0 : fail(error);
}

// The list is written as the games are read, so a database of any size
// takes the memory of one game.
int listGames(const tovarune::PgnToolOptions& options)
{
    const std::string name = tovarune::chess::inputName(options.input);
    std::FILE* opened = options.input == "-" ? stdin : std::fopen(options.input.c_str(), "rb");
    // errno names whichever of fopen and stoppableInput failed.
    std::FILE* file = opened != nullptr ? tovarune::stoppableInput(opened) : nullptr;
    if (file == nullptr)
        return fail("cannot read " + name + ": " + std::strerror(errno));
    tovarune::OutputFile output;
    std::string error = tovarune::openOutputFile(outputPath(options), output);
    if (error.empty()) {
        tovarune::chess::PgnReader reader(file, name);
        std::size_t number = 0;
        // The stop is checked before each game, so a signal ends the list within one game's
        // reading; numbers count from 1.
        while (stopSignal() == 0) {
            const std::optional<tovarune::chess::PgnGame> game = reader.next();
            if (!game)
                break;
            tovarune::writeOutput(output, tovarune::formatGameLine(++number, *game));
        }
        // A read error after some games discards the output, so a regular file never receives a
        // partial list.
        error = reader.error();
        if (const int signal = stopSignal(); signal != 0) {
            // The input is closed here because stopped returns before the close at the end.
            std::fclose(file);
            return stopped(signal, output);
        }
        if (error.empty())
            error = tovarune::commitOutputFile(output);
        else
            tovarune::discardOutputFile(output);
    }
    std::fclose(file);
    return error.empty() ? 0 : fail(error);
}

// Reads and converts the game asked for; the exit status when it cannot be had.
std::optional<int> readConverted(const tovarune::PgnToolOptions& options, tovarune::chess::PgnGame& game,
                                 tovarune::chess::ConvertedGame& converted)
{
    // A stop during the reading is reported as a stop, even when the read itself also failed.
    tovarune::chess::PgnFileGame read = tovarune::chess::readGame(options.input, static_cast<std::size_t>(options.game));
    if (const int signal = stopSignal(); signal != 0)
        return stoppedBy(signal);
    if (!read.game)
        return fail(read.error);
    tovarune::chess::Conversion conversion = tovarune::chess::convertGame(*read.game, options.game);
    if (!conversion.game)
        return fail(conversion.error);
    // The game and its conversion are moved out only when both succeed; on failure the caller's
    // objects stay default.
    game = std::move(*read.game);
    converted = std::move(*conversion.game);
    return std::nullopt;
}

int convert(const tovarune::PgnToolOptions& options)
{
    tovarune::chess::PgnGame game;
    tovarune::chess::ConvertedGame converted;
    if (const std::optional<int> status = readConverted(options, game, converted))
        return *status;
    const std::string prefix = "game " + std::to_string(options.game);
    for (const std::string& warning : game.warnings)
        warn(prefix + ": " + warning);
    for (const std::string& warning : converted.warnings)
        warn(warning);
    // A game without a result marker still converts; only the warning tells of a possibly cut-off
    // file.
    if (game.result.empty())
        warn(prefix + " has no result (1-0, 0-1, 1/2-1/2 or *); the file may be cut off");
    return writeAndCommit(options, tovarune::chess::formatScript(converted.script));
}

// The game written back with the engine's evaluations; nothing is written
// unless every position was evaluated.
int analyse(const tovarune::PgnToolOptions& options)
{
    tovarune::chess::PgnGame game;
    tovarune::chess::ConvertedGame converted;
    if (const std::optional<int> status = readConverted(options, game, converted))
        return *status;
    // The engine's warning is printed even when the analysis then fails or is stopped.
    const tovarune::engine::AnalysisOutcome outcome = analyseMoves(converted.start, converted.moves, options.analysis);
    if (!outcome.warning.empty())
        warn(outcome.warning);
    if (const int signal = stopSignal(); signal != 0)
        return stoppedBy(signal);
    if (!outcome.analysis)
        return fail(outcome.error);
    return writeAndCommit(options, tovarune::engine::analysedPgn(game, converted, *outcome.analysis));
}

int replay(const tovarune::PgnToolOptions& options)
{
    // Standard input is read through its device name; messages name it plainly.
    const bool standardInput = options.replay == "-";
    // The script is always read through a path, so standard input goes through its device name.
    const ScriptFile script = readScriptFile(standardInput ? "/dev/stdin" : options.replay);
    if (!script.text)
        return fail("cannot read " + (standardInput ? "standard input" + script.error.substr(std::strlen("/dev/stdin"))
                                                    : script.error));
    const tovarune::ScriptPosition position = tovarune::replayToPlacement(*script.text, options.ticksPerSecond);
    if (const int signal = stopSignal(); signal != 0)
        return stoppedBy(signal);
    // Replay errors are prefixed with the script's path only when it is a named file.
    if (!position.placement)
        return fail(standardInput ? position.error : options.replay + ": " + position.error);
    return writeAndCommit(options, *position.placement + "\n");
}

}  // namespace

int main(int argc, char** argv)
{
    // Skips the program name.
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    const tovarune::CommandLine commandLine = tovarune::parseCommandLine(arguments);
    if (!commandLine.options)
        return fail(commandLine.error + " (see tovarune-pgn --help)", 2);
    const tovarune::PgnToolOptions& options = *commandLine.options;
    if (options.help || options.version) {
        const std::string text =
            options.help ? tovarune::usageText() : versionLine(tovarune::pgnOptionTable().tool) + "\n";
        std::fputs(text.c_str(), stdout);
        // A failed flush (standard output closed or full) turns a printed help into status 1.
        return std::fflush(stdout) == 0 ? 0 : fail("cannot write to standard output");
    }
    installStopSignals();
    // The parser has already refused --replay, --analyse and --list in combination, so this order
    // decides nothing among valid command lines.
    if (!options.replay.empty())
        return replay(options);
    if (options.analysis.analyse)
        return analyse(options);
    return options.list ? listGames(options) : convert(options);
}
