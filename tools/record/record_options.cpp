#include "tools/record/record_options.h"

#include "tools/cli/argument_reader.h"
#include "tools/game/player_side.h"

namespace {

std::string describeSideRange()
{
    return std::to_string(MIN_FRAME_SIDE) + " to " + std::to_string(MAX_FRAME_SIDE);
}

// "WxH" with both sides in range; the error text when it is not.
std::string parseSize(std::string_view text, RecordOptions& options)
{
    const std::size_t x = text.find_first_of("xX");
    const std::optional<int> width =
        x == std::string_view::npos ? std::nullopt : parseWholeNumber<int>(text.substr(0, x));
    const std::optional<int> height =
        x == std::string_view::npos ? std::nullopt : parseWholeNumber<int>(text.substr(x + 1));
    if (!width || !height)
        return "--size wants WIDTHxHEIGHT, such as 640x360, not '" + std::string(text) + "'";
    if (*width < MIN_FRAME_SIDE || *width > MAX_FRAME_SIDE || *height < MIN_FRAME_SIDE || *height > MAX_FRAME_SIDE)
        return "--size " + std::string(text) + ": each side must be " + describeSideRange() + " pixels";
    options.width = *width;
    options.height = *height;
    return {};
}

std::string parseSeconds(std::string_view name, std::string_view text, double& seconds)
{
    const std::optional<double> value = inRange(parseRealNumber(text), 0.0, MAX_REPLAY_SECONDS);
    if (!value)
        return std::string(name) + " wants a number of seconds from 0 to " +
               std::to_string(static_cast<int>(MAX_REPLAY_SECONDS)) + ", not '" + std::string(text) + "'";
    seconds = *value;
    return {};
}

std::string parseRate(std::string_view text, RecordOptions& options)
{
    const std::optional<double> value = parseTickRate(text);
    if (!value)
        return "--rate wants a number of ticks per second above 0 and at most " +
               std::to_string(static_cast<int>(MAX_TICKS_PER_SECOND)) + ", not '" + std::string(text) + "'";
    options.ticksPerSecond = *value;
    return {};
}

// "--captions" or "--no-captions" for a switch named "captions".
std::optional<bool> switchValue(const Argument& argument, std::string_view switchName)
{
    const std::string name(switchName);
    if (isFlag(argument, "--no-" + name))
        return false;
    if (isFlag(argument, "--" + name))
        return true;
    return std::nullopt;
}

std::string parseCamera(std::string_view text, RecordOptions& options, bool& cameraAuto)
{
    cameraAuto = text == "auto";
    if (cameraAuto) {
        options.camera.reset();
        return {};
    }
    const std::optional<CameraView> view = cameraViewNamed(text);
    if (!view)
        return "--camera wants orbit, white, black or auto, not '" + std::string(text) + "'" +
               (text == "free" ? " (the free camera is the player's)" : "");
    options.camera = *view;
    return {};
}

std::string parseCount(std::string_view name, std::string_view text, std::optional<int>& count)
{
    const std::optional<int> value = inRange(parseWholeNumber<int>(text), 1, MAX_COUNT);
    if (!value)
        return std::string(name) + " wants a whole number from 1, not '" + std::string(text) + "'";
    count = *value;
    return {};
}

std::string parseJobs(std::string_view text, RecordOptions& options)
{
    const std::optional<int> value = inRange(parseWholeNumber<int>(text), 1, MAX_JOBS);
    if (!value)
        return "--jobs wants a number of processes from 1 to " + std::to_string(MAX_JOBS) + ", not '" +
               std::string(text) + "'";
    options.jobs = *value;
    return {};
}

// "A-B": frame numbers from 0, the first not after the last.
std::string parseFrames(std::string_view text, RecordOptions& options)
{
    const std::optional<std::pair<int64_t, int64_t>> range = parseRange(text);
    if (!range)
        return "--frames wants FIRST-LAST, frame numbers from 0 with FIRST not after LAST, such as 0-299, not '" +
               std::string(text) + "'";
    options.frames = range;
    return {};
}

std::string conflicts(const RecordOptions& options, bool outputGiven, bool cameraAuto)
{
    if (const std::string camera = cameraForConflict(cameraAuto, options.camera.has_value(), options.forPlayer);
        !camera.empty())
        return camera;
    if (const std::string analysis = analysisConflict(options.analysis); !analysis.empty())
        return analysis;
    if (const std::string pace = paceConflict(options.pace); !pace.empty())
        return pace;
    if (options.fromMove && options.toMove && *options.toMove < *options.fromMove)
        return "--to-move " + std::to_string(*options.toMove) + " comes before --from-move " +
               std::to_string(*options.fromMove);
    if ((options.fromMove || options.toMove) && (options.startSeconds != 0 || options.endSeconds))
        return "give moves (--from-move, --to-move) or seconds (--start, --end), not both";
    if (options.stillSeconds && (options.jobs > 1 || options.frames))
        return "--still writes one picture; it does not go with --jobs or --frames";
    if (options.jobs > 1 && options.input == "-")
        return "--jobs reads the game in each job: give it as a file, not on standard input";
    if (options.stillSeconds && (options.fromMove || options.toMove))
        return "--still writes one picture; it does not go with --from-move or --to-move";
    if (!options.stillSeconds)
        return options.endSeconds && *options.endSeconds <= options.startSeconds ? "--end must come after --start"
                                                                                 : "";
    if (outputGiven || options.endSeconds || options.startSeconds != 0)
        return "--still writes one picture; it does not go with -o, --start or --end";
    return {};
}

}  // namespace

ParsedOptions parseRecordOptions(const std::vector<std::string_view>& arguments)
{
    RecordOptions options;
    bool outputGiven = false;
    bool cameraAuto = false;
    ArgumentReader reader{arguments};
    while (const std::optional<Argument> argument = nextArgument(reader)) {
        if (readHelpOrVerbose(*argument, options.help, options.verbose))
            continue;
        if (const std::optional<bool> flag = switchValue(*argument, "captions")) {
            options.captions = flag;
            continue;
        }
        if (const std::optional<bool> flag = switchValue(*argument, "marks")) {
            options.marks = flag;
            continue;
        }
        if (const std::optional<bool> flag = switchValue(*argument, "comments")) {
            options.comments = *flag;
            continue;
        }
        if (const std::optional<bool> flag = switchValue(*argument, "material")) {
            options.material = *flag;
            continue;
        }
        if (const std::optional<bool> flag = switchValue(*argument, "arrows")) {
            options.arrows = *flag;
            continue;
        }
        if (const std::optional<bool> flag = switchValue(*argument, "fps-overlay")) {
            options.fpsOverlay = *flag;
            continue;
        }
        if (isFlag(*argument, "--allow-empty")) {
            options.allowEmpty = true;
            continue;
        }
        if (const std::optional<std::string> error = readAnalysisOption(reader, *argument, options.analysis)) {
            if (!error->empty())
                return {std::nullopt, *error};
            continue;
        }
        if (argument->operand) {
            if (!options.input.empty())
                return {std::nullopt, "one game at a time: '" + options.input + "' and '" +
                                          std::string(argument->text) + "'"};
            options.input = argument->text;
            continue;
        }
        const std::string_view name = argument->name == "-j" ? "--jobs" : argument->name;
        const bool known = name == "-o" || name == "--output" || name == "--rate" || name == "--size" ||
                           name == "--start" || name == "--end" || name == "--still" || name == "--game" ||
                           name == "--data" || name == "--speed" || name == "--camera" ||
                           name == "--from-move" || name == "--to-move" || name == "--jobs" ||
                           name == "--frames" || name == "--move-time" || name == "--pause" ||
                           name == "--for";
        if (!known)
            return {std::nullopt, "unknown argument '" + std::string(argument->text) + "'"};
        const std::optional<std::string_view> value = optionValue(reader, *argument);
        if (!value)
            return {std::nullopt, std::string(name) + " needs a value"};

        std::string error;
        if (name == "-o" || name == "--output") {
            if (value->empty())
                error = std::string(name) + " needs a path";
            options.output = *value;
            outputGiven = true;
        } else if (name == "--rate") {
            error = parseRate(*value, options);
        } else if (name == "--size") {
            error = parseSize(*value, options);
        } else if (name == "--game") {
            std::optional<int> game;
            error = parseCount(name, *value, game);
            options.game = game.value_or(1);
        } else if (name == "--data") {
            if (value->empty())
                error = "--data needs a folder";
            options.dataFolder = *value;
        } else if (name == "--speed") {
            error = parseSpeed(*value, options.pace);
        } else if (name == "--move-time") {
            error = parseMoveTime(*value, options.pace);
        } else if (name == "--pause") {
            error = parsePause(*value, options.pace);
        } else if (name == "--camera") {
            error = parseCamera(*value, options, cameraAuto);
        } else if (name == "--for") {
            if (value->empty())
                error = "--for needs a player's name";
            options.forPlayer = *value;
        } else if (name == "--from-move") {
            error = parseCount(name, *value, options.fromMove);
        } else if (name == "--to-move") {
            error = parseCount(name, *value, options.toMove);
        } else if (name == "--jobs") {
            error = parseJobs(*value, options);
        } else if (name == "--frames") {
            error = parseFrames(*value, options);
        } else if (name == "--start") {
            error = parseSeconds(name, *value, options.startSeconds);
        } else if (name == "--end") {
            double seconds = 0;
            error = parseSeconds(name, *value, seconds);
            options.endSeconds = seconds;
        } else {
            double seconds = 0;
            error = parseSeconds(name, *value, seconds);
            options.stillSeconds = seconds;
            const std::optional<std::string_view> still = error.empty() ? takeNext(reader) : std::nullopt;
            if (error.empty() && !still)
                error = "--still needs a time and a file: --still SECONDS OUT.png";
            else if (still)
                options.stillPath = *still;
        }
        if (!error.empty())
            return {std::nullopt, error};
    }
    if (options.help)
        return {options, {}};
    const std::string error = conflicts(options, outputGiven, cameraAuto);
    if (!error.empty())
        return {std::nullopt, error};
    return {options, {}};
}

std::string recordUsageText()
{
    return std::string(R"(Usage: tovarune-record [GAME] [OPTIONS]
       tovarune-record [GAME] --still SECONDS OUT.png [OPTIONS]

Records the replay of a chess game as the viewer shows it. GAME is a PGN
file (converted in memory; --game picks one of several), a move script, or
"-" for standard input; without it, gameplan.txt in the data folder. The
models and shader sources are read from the data folder. A PGN game is
shown as chess boards show one: each move in the same short time, then
the position it reached at rest; a move script at the pace of its pieces.

Options:
  -o, --output PATH   where to write (default replay.mp4):
                        PATH ending in .mp4     an H.264 video (needs ffmpeg),
                                                its index first for the web
                        PATH ending in .gif     an animated GIF (needs ffmpeg),
                                                at most 800 pixels wide
                        PATH ending in /, an existing empty folder,
                        or a name without extension
                                                a folder of PNG frames
                                                frame-00000.png, frame-00001.png, ...
                      any other extension is refused.
      --game N        the Nth game of a PGN file (default 1)
      --data DIR      folder with models/, vertex.txt and fragment.txt
                      (default: the working directory when it holds models/,
                      else the staged folder of the build the recorder is in)
      --move-time S   seconds each move takes, 0.1 to 10 (default 0.5)
      --pause S       seconds the position rests after each move, 0 to 10
                      (default 0.5)
      --speed X       instead, the pieces' own pace: replay seconds per
                      video second, 0.25 to 16 (a move script's default is
                      1); the replay ends in the same position at every speed
      --camera VIEW   white or black (a fixed view from that player's side;
                      white is a PGN game's default), orbit (the viewer's
                      circling camera, a move script's default) or auto
                      (the side of the player --for names)
      --for NAME      film a PGN game from this player's side, found by
                      name in the White and Black tags ("Carlsen" finds
                      "Carlsen, Magnus"); implies --camera auto
      --from-move N   start at move N (the moves before it are replayed
                      without drawing); a captioned clip opens with a title
                      card naming the players and the moves shown
      --to-move M     stop when move M has been played
      --captions, --no-captions
                      the move in play, a title card and the result (default:
                      on for a PGN game, off for a move script)
      --comments, --no-comments
                      with captions, each move's comment from the game
                      above its caption while the position rests, and the
                      comment before the first move on the title card; move
                      by move, the rest after a commented move (and the title
                      card) lasts longer, a second for each 15 characters,
                      at most 8 more (default: on)
      --marks, --no-marks
                      tint the last move's squares and a checked king
                      (default: as captions)
      --material      beside each player's name, the pieces taken and the
                      points ahead (an evaluation bar and the clocks show
                      whenever the game carries them)
      --no-arrows     leave out the coloured arrows and squares an annotated
                      PGN game draws on the board ([%cal], [%csl]; drawn by
                      default), and an engine's better move
      --fps-overlay   keep the viewer's frame-rate read-out (off: at a fixed
                      rate it only shows the rate)
      --allow-empty   without a move script, record the starting position
                      instead of failing
      --rate N        frames per second of the video, above 0 and at most
                      1000 (default 30)
      --size WxH      frame size in pixels, each side 16 to 8192
                      (default 1024x768; even sides for .mp4)
      --start SECONDS first moment recorded, in seconds of the video (of the
                      replay with --speed; default 0)
      --end SECONDS   moment the recording stops (default: 2 seconds after
                      the last move and capture have finished)
      --frames A-B    only frames A to B of the recording (numbered from 0),
                      each drawn as in the whole: parts recorded apart join
                      into the whole with ffmpeg's concat demuxer
  -j, --jobs N        record .mp4 or PNG frames with N processes, 1 to 16
                      (default 1), each drawing a part of the frames
      --still SECONDS OUT.png
                      writes the one frame at that moment as a PNG instead
)") +
           std::string(analysisUsageText()) + R"(  -v, --verbose       show the viewer's start-up messages (on standard error)
  -h, --help          this text
      --              what follows is GAME, even when it starts with '-'

Every frame is the replay's exact state at some update tick. Move by move,
the update runs at 60 ticks a second and the ticks between frames run
undrawn; with --speed, frame k is the picture after START*N/X + k update
ticks (N the rate, X the speed), rounded to a whole tick. A captioned game
opens with 2 seconds of title card, longer for an introduction (--comments).
Output is written under a temporary name beside PATH and renamed when
complete; on an error, Ctrl-C or SIGTERM nothing is left under PATH. The
viewer's start-up messages are shown only with --verbose, or when start-up
fails; messages go to standard error, the path written to standard output;
a progress bar goes to standard error when it is a terminal.

Exit status: 0 written, 1 failed, 2 bad arguments, 130 or 143 stopped by
SIGINT or SIGTERM.
)";
}
