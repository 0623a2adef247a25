#include "tools/play/play_options.h"

#include <climits>

#include "tools/cli/argument_reader.h"
#include "tools/game/player_side.h"

namespace {

// Empty when the option's value was taken, else why not.
std::string readValue(std::string_view name, std::string_view value, PlayOptions& options)
{
    if (name == "--move-time")
        return parseMoveTime(value, options.pace);
    if (name == "--pause")
        return parsePause(value, options.pace);
    if (name == "--speed")
        return parseSpeed(value, options.pace);
    if (name == "--camera") {
        options.camera = playerCameraNamed(value);
        return options.camera ? "" : "--camera wants orbit, white, black, free or auto, not '" + std::string(value) + "'";
    }
    if (name == "--for") {
        options.forPlayer = value;
        return value.empty() ? "--for needs a player's name" : "";
    }
    if (name == "--game") {
        const std::optional<int> game = inRange(parseWholeNumber<int>(value), 1, INT_MAX);
        if (!game)
            return "--game needs a whole number from 1 up, not '" + std::string(value) + "'";
        options.game = *game;
        return {};
    }
    if (value.empty())
        return "--data needs a folder";
    options.dataFolder = value;
    return {};
}

}  // namespace

ParsedPlayOptions parsePlayOptions(const std::vector<std::string_view>& arguments)
{
    PlayOptions options;
    bool inputGiven = false;
    bool cameraAuto = false;
    ArgumentReader reader{arguments};
    while (const std::optional<Argument> argument = nextArgument(reader)) {
        if (const std::optional<std::string> error = readAnalysisOption(reader, *argument, options.analysis)) {
            if (!error->empty())
                return {std::nullopt, *error};
            continue;
        }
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
        if (isFlag(*argument, "--comments") || isFlag(*argument, "--no-comments")) {
            options.comments = isFlag(*argument, "--comments");
            continue;
        }
        if (isFlag(*argument, "--no-arrows") || isFlag(*argument, "--arrows")) {
            options.arrows = isFlag(*argument, "--arrows");
            continue;
        }
        const std::string_view name = argument->name;
        if (name != "--game" && name != "--data" && name != "--move-time" && name != "--pause" &&
            name != "--speed" && name != "--camera" && name != "--for")
            return {std::nullopt, "unknown option '" + std::string(argument->text) + "'"};
        const std::optional<std::string_view> value = optionValue(reader, *argument);
        if (!value)
            return {std::nullopt, std::string(name) + " needs a value"};
        if (name == "--camera") {
            cameraAuto = *value == "auto";
            if (cameraAuto) {
                options.camera.reset();
                continue;
            }
        }
        if (const std::string error = readValue(name, *value, options); !error.empty())
            return {std::nullopt, error};
    }
    if (const std::string conflict = cameraForConflict(cameraAuto, options.camera.has_value(), options.forPlayer);
        !conflict.empty())
        return {std::nullopt, conflict};
    if (const std::string conflict = paceConflict(options.pace); !conflict.empty())
        return {std::nullopt, conflict};
    if (const std::string conflict = analysisConflict(options.analysis); !conflict.empty())
        return {std::nullopt, conflict};
    return {options, {}};
}

std::string playUsageText()
{
    return std::string(R"(Usage: tovarune-play [GAME] [--game N] [--move-time S] [--pause S] [--speed X]
                     [--camera VIEW] [--for NAME] [--no-comments] [--no-arrows] [--data DIR] [-v]
                     [--analyse[=optional] [--engine PATH] [--analyse-time MS | --depth N]]

Plays a chess game in the viewer's window, with keys to pause, step through
the moves, change the pace and the camera, and the moves listed beside the
board. GAME is a PGN file (converted in memory), a move script, or "-" for
standard input; without it, gameplan.txt of the data folder.

Options:
      --game N        the Nth game of a PGN file (default 1)
      --move-time S   seconds each move takes, 0.1 to 10 (default 0.5)
      --pause S       seconds the position rests after each move, 0 to 10
                      (default 0.5); a PGN game's pace, a move script's too
                      when either is given
      --speed X       instead, the pieces' own pace: replay seconds per
                      second, 0.25 to 16 (a move script's pace, default 1)
      --camera VIEW   orbit, white, black, free or auto (the side of the
                      player --for names; default: white for a PGN game, the
                      circling orbit for a move script)
      --for NAME      watch a PGN game from this player's side, found by
                      name in the White and Black tags ("Carlsen" finds
                      "Carlsen, Magnus"); implies --camera auto
      --comments, --no-comments
                      a PGN game's comments: each over the board once its
                      move is at rest, the one before the first move under
                      the title; commented moves end in an ellipsis in
                      the list (default: on)
      --no-arrows     leave out the coloured arrows and squares an annotated
                      PGN game draws on the board, and an engine's better move
      --data DIR      models and shaders (default: the working directory when
                      it holds models/, else the build's staged folder)
)") + std::string(analysisUsageText()) + R"(  -v, --verbose       show the viewer's start-up messages on standard error
  -h, --help          show this text
      --              what follows is GAME, even when it starts with '-'

Keys:
  Space        pause / play
  Right        play the next move and stop after it (during it: finish it
               and play the following one)
  Left         the position after the previous move
  Home, End    the start / the final position
  0-9, Enter   the position after White's move of that number
  click a move the position after it
  Up, Down     faster / slower (also + and -): the move time halved /
               doubled, or the speed doubled / halved
  C            camera: orbit, White's side, Black's side, free
  F            the other side's view
  L            show / hide the moves
  H            show / hide the keys
  F2           full screen
  Escape       quit
)";
}
