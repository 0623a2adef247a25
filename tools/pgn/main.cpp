#include "tools/pgn/command_line.h"
#include "tools/pgn/game_conversion.h"
#include "tools/pgn/game_list.h"
#include "tools/pgn/input_file.h"
#include "tools/pgn/output_file.h"
#include "tools/pgn/pgn_reader.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

int fail(const std::string& message, int status = 1)
{
    std::fprintf(stderr, "tovarune-pgn: %s\n", message.c_str());
    return status;
}

// The text to write, or an error message.
struct Output {
    std::string text;
    std::string error;
};

Output produce(const tovarune::PgnToolOptions& options, const std::vector<tovarune::chess::PgnGame>& games)
{
    if (options.list)
        return {tovarune::formatGameList(games), {}};
    const std::string input = options.input == "-" ? "standard input" : options.input;
    if (static_cast<std::size_t>(options.game) > games.size())
        return {{}, "game " + std::to_string(options.game) + " not found: " + input + " holds " +
                        std::to_string(games.size()) + (games.size() == 1 ? " game" : " games")};
    const tovarune::chess::Conversion conversion = tovarune::chess::convertGame(games[options.game - 1], options.game);
    if (!conversion.game)
        return {{}, conversion.error};
    return {tovarune::chess::formatScript(conversion.game->script), {}};
}

}  // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    const tovarune::CommandLine commandLine = tovarune::parseCommandLine(arguments);
    if (!commandLine.options)
        return fail(commandLine.error + " (see tovarune-pgn --help)", 2);
    const tovarune::PgnToolOptions& options = *commandLine.options;
    if (options.help) {
        std::fputs(std::string(tovarune::usageText()).c_str(), stdout);
        return std::fflush(stdout) == 0 ? 0 : 1;
    }

    const tovarune::InputText input = tovarune::readInput(options.input);
    if (!input.text)
        return fail(input.error);
    const Output output = produce(options, tovarune::chess::readPgn(*input.text));
    if (!output.error.empty())
        return fail(output.error);

    if (!options.output.empty()) {
        const std::string error = tovarune::writeFileAtomically(options.output, output.text);
        return error.empty() ? 0 : fail(error);
    }
    if (std::fwrite(output.text.data(), 1, output.text.size(), stdout) != output.text.size() ||
        std::fflush(stdout) != 0)
        return fail("cannot write to standard output");
    return 0;
}
