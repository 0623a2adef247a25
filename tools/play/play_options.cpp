#include "tools/play/play_options.h"

#include <charconv>

namespace {

// A whole number from 1 up, written in full.
std::optional<int> parseGameNumber(std::string_view text)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 1)
        return std::nullopt;
    return value;
}

}  // namespace

ParsedPlayOptions parsePlayOptions(const std::vector<std::string_view>& arguments)
{
    PlayOptions options;
    bool inputGiven = false;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        std::string_view argument = arguments[i];
        const bool option = !optionsEnded && argument.size() > 1 && argument[0] == '-';
        if (!option) {
            if (inputGiven)
                return {std::nullopt, "one game at a time: '" + options.input + "' and '" + std::string(argument) +
                                          "'"};
            options.input = argument;
            inputGiven = true;
            continue;
        }
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }
        if (argument == "--help" || argument == "-h") {
            options.help = true;
            continue;
        }
        if (argument == "--verbose") {
            options.verbose = true;
            continue;
        }
        std::string_view name = argument;
        std::optional<std::string_view> value;
        if (const std::size_t equals = argument.find('='); equals != std::string_view::npos) {
            name = argument.substr(0, equals);
            value = argument.substr(equals + 1);
        }
        if (name != "--game" && name != "--data")
            return {std::nullopt, "unknown option '" + std::string(argument) + "'"};
        if (!value) {
            if (i + 1 == arguments.size())
                return {std::nullopt, std::string(name) + " needs a value"};
            value = arguments[++i];
        }
        if (name == "--game") {
            const std::optional<int> game = parseGameNumber(*value);
            if (!game)
                return {std::nullopt, "--game needs a whole number from 1 up, not '" + std::string(*value) + "'"};
            options.game = *game;
        } else {
            if (value->empty())
                return {std::nullopt, "--data needs a folder"};
            options.dataFolder = *value;
        }
    }
    return {options, {}};
}

std::string_view playUsageText()
{
    return R"(Usage: tovarune-play [GAME] [--game N] [--data DIR] [--verbose]

Plays a chess game in the viewer's window, with keys to pause, step through
the moves, change the pace and the camera. GAME is a PGN file (converted in
memory), a move script, or "-" for standard input; without it, gameplan.txt
of the data folder.

Options:
      --game N        the Nth game of a PGN file (default 1)
      --data DIR      models and shaders (default: the working directory when
                      it holds models/, else the build's staged folder)
      --verbose       show the viewer's start-up messages on standard error
  -h, --help          show this text

Keys:
  Space        pause / play
  Right, Left  start of the next / previous move (Left twice quickly: one more)
  Home, End    the start / the final position
  Up, Down     faster / slower (also + and -): 0.25 0.5 1 2 4 8 16 x
  C            camera: orbit, White's side, Black's side
  F            the other side's view
  L            show / hide the moves along the right edge
  H            show / hide the keys
  F2           full screen
  Escape       quit
)";
}
