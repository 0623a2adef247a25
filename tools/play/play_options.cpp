#include "tools/play/play_options.h"

#include <climits>

#include "tools/common/argument_reader.h"

ParsedPlayOptions parsePlayOptions(const std::vector<std::string_view>& arguments)
{
    PlayOptions options;
    bool inputGiven = false;
    ArgumentReader reader{arguments};
    while (const std::optional<Argument> argument = nextArgument(reader)) {
        if (argument->operand) {
            if (inputGiven)
                return {std::nullopt, "one game at a time: '" + options.input + "' and '" +
                                          std::string(argument->text) + "'"};
            options.input = argument->text;
            inputGiven = true;
            continue;
        }
        if (readHelpOrVerbose(*argument, options.help, options.verbose))
            continue;
        if (argument->name != "--game" && argument->name != "--data")
            return {std::nullopt, "unknown option '" + std::string(argument->text) + "'"};
        const std::optional<std::string_view> value = optionValue(reader, *argument);
        if (!value)
            return {std::nullopt, std::string(argument->name) + " needs a value"};
        if (argument->name == "--game") {
            const std::optional<int> game = inRange(parseWholeNumber<int>(*value), 1, INT_MAX);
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
    return R"(Usage: tovarune-play [GAME] [--game N] [--data DIR] [-v]

Plays a chess game in the viewer's window, with keys to pause, step through
the moves, change the pace and the camera. GAME is a PGN file (converted in
memory), a move script, or "-" for standard input; without it, gameplan.txt
of the data folder.

Options:
      --game N        the Nth game of a PGN file (default 1)
      --data DIR      models and shaders (default: the working directory when
                      it holds models/, else the build's staged folder)
  -v, --verbose       show the viewer's start-up messages on standard error
  -h, --help          show this text
      --              what follows is GAME, even when it starts with '-'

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
