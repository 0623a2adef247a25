/*
 * Builds the player's option table from the shared option groups, with its own help texts, and
 * turns a command line into PlayOptions. parsePlayOptions reads the line against the table and
 * applies each given option in order, so a later option overwrites an earlier one. Only after that
 * does it check the camera, pace and analysis conflicts; help and version return before those
 * checks.
 */
#include "tools/play/play_options.h"

#include "tools/cli/option_groups.h"
#include "tools/game/player_side.h"

namespace {

std::vector<OptionRow> playRows()
{
    std::vector<OptionRow> rows =
        joinRows({gameInputRows(), paceRows(), cameraRows(), overlayRows(), analysisRows(), verboseRows(), helpRows()});
    // These overrides change the help of rows from the shared groups in this table's copy only.
    rowNamed(rows, "--pause").help = "seconds the position rests after each move, 0 to 10 (default 0.5); a PGN "
                                     "game's pace, a move script's too when either is given";
    rowNamed(rows, "--speed").help = "instead, the pieces' own pace: replay seconds per second, 0.25 to 16 (a "
                                     "move script's pace, default 1)";
    rowNamed(rows, "--for").help = "watch a PGN game from this player's side, found by name in the White and "
                                   "Black tags (\"Carlsen\" finds \"Carlsen, Magnus\"); implies --camera auto";
    rowNamed(rows, "--comments").help =
        "a PGN game's comments: each over the board once its move is at rest, the one before the first move under "
        "the title; commented moves end in an ellipsis in the list (default: on)";
    rowNamed(rows, "--material").help =
        "taken for the recorder's sake: the player always shows the pieces taken and the points ahead";
    return rows;
}

void apply(const GivenOption& given, PlayOptions& options, bool& cameraAuto)
{
    const std::string_view name = given.row->name;
    // The pace and analysis handlers take their own options first; whatever they take ends here.
    if (applyPaceOption(given, options.pace) || applyAnalysisOption(given, options.analysis))
        return;
    // --game and --tilt are narrowed from the reader's numbers. --material is accepted and
    // ignored, and any option not named in this chain goes to takenByTheReader.
    if (name == "--game")
        options.game = static_cast<int>(given.number);
    else if (name == "--data")
        options.dataFolder = given.value;
    else if (name == "--camera") {
        cameraAuto = given.value == "auto";
        // auto leaves no camera and sets the flag, which the conflict check reads together with
        // --for; a later --camera clears the flag again.
        options.camera = cameraAuto ? std::nullopt : playerCameraNamed(given.value);
    } else if (name == "--for")
        options.forPlayer = given.value;
    else if (name == "--tilt")
        options.tilt = static_cast<float>(given.number);
    else if (name == "--comments")
        options.comments = !given.negated;
    else if (name == "--arrows")
        options.arrows = !given.negated;
    else if (name == "--verbose")
        options.verbose = true;
    else if (name != "--material")  // the player shows the material anyway
        takenByTheReader(given);
}

constexpr std::string_view HEAD =
    R"(Usage: tovarune-play [GAME] [--game N] [--move-time S] [--pause S] [--speed X]
                     [--camera VIEW] [--for NAME] [--tilt DEGREES] [--no-comments] [--no-arrows]
                     [--data DIR] [-v]
                     [--analyse[=optional] [--engine PATH] [--analyse-time MS | --depth N]]

Plays a chess game in the viewer's window, with keys to pause, step through
the moves, change the pace and the camera, and the moves listed beside the
board. GAME is a PGN file (converted in memory), a move script, or "-" for
standard input; without it, gameplan.txt of the data folder.
)";

constexpr std::string_view TAIL = R"(Keys:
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

}  // namespace

const OptionTable& playOptionTable()
{
    // A function-local static: the table and its rows are built once, on first use, and shared by
    // parsing and the help text.
    static const OptionTable table{"tovarune-play", "GAME", "game", playRows()};
    return table;
}

ParsedPlayOptions parsePlayOptions(const std::vector<std::string_view>& arguments)
{
    const ReadCommandLine read = readCommandLine(playOptionTable(), arguments);
    if (!read.error.empty())
        return {std::nullopt, read.error};
    PlayOptions options;
    options.help = read.help;
    options.version = read.version;
    // Only the first operand is kept, as the game input.
    if (!read.operands.empty())
        options.input = read.operands.front();
    bool cameraAuto = false;
    for (const GivenOption& given : read.options)
        apply(given, options, cameraAuto);
    // Help and version skip the conflict checks, so they answer even beside clashing options.
    if (options.help || options.version)
        return {options, {}};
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
    return helpText(playOptionTable(), HEAD, TAIL);
}
