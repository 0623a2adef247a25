/*
 * Declares the recorder's command line and turns arguments into a checked RecordOptions. The
 * option table joins the shared row groups with the recorder's own rows, then rewords a few shared
 * rows. parseRecordOptions runs the shared reader over that table and passes each given option to
 * apply in command-line order, so a repeated option keeps its last value. apply also notes whether
 * -o was given and whether --camera was auto. conflicts then refuses combinations that cannot be
 * met together. Help and version requests skip that check.
 */
#include "tools/record/record_options.h"

#include <tuple>

#include "tools/cli/argument_reader.h"
#include "tools/cli/option_groups.h"
#include "tools/game/player_side.h"

namespace {

// Group headings: each row names one, and the help text gathers rows under it.
constexpr std::string_view GAME = "Game input";
constexpr std::string_view OVERLAYS = "Captions and overlays";
constexpr std::string_view OUTPUT = "Output";

// "WxH" with both sides in range.
std::optional<std::pair<int, int>> frameSize(std::string_view text)
{
    // Either case of x splits the text at its first occurrence, so "640x360" and "640X360" both
    // give width "640" and height "360".
    const std::size_t x = text.find_first_of("xX");
    if (x == std::string_view::npos)
        return std::nullopt;
    // Each side must parse as a whole number and fall within MIN_FRAME_SIDE to MAX_FRAME_SIDE, 16
    // to 8192. One bad side rejects the whole size.
    const auto side = [](std::string_view number) {
        return inRange(parseWholeNumber<int>(number), MIN_FRAME_SIDE, MAX_FRAME_SIDE);
    };
    const std::optional<int> width = side(text.substr(0, x));
    const std::optional<int> height = side(text.substr(x + 1));
    if (!width || !height)
        return std::nullopt;
    return std::make_pair(*width, *height);
}

// The --size row's accepts check. The reader refuses a bad size before apply runs, which is why
// apply dereferences frameSize's result without testing it.
bool isFrameSize(std::string_view text)
{
    return frameSize(text).has_value();
}

// The --frames row's accepts check. It is the same parse that apply stores, so a value that passes
// here always yields a range there.
bool isFrameRange(std::string_view text)
{
    return parseRange(text).has_value();
}

// Rows appear in help in this order: shared groups interleaved with the recorder's own rows under
// the same group headings.
std::vector<OptionRow> recordRows()
{
    std::vector<OptionRow> rows = joinRows({
        gameInputRows(),
        {{.name = "--allow-empty", .group = GAME,
          .help = "without a move script, record the starting position instead of failing"}},
        paceRows(),
        cameraRows(),
        {{.name = "--captions", .group = OVERLAYS,
          .help = "the move in play, a title card and the result (default: on for a PGN game, off for a move "
                  "script)",
          .negatable = true},
         {.name = "--marks", .group = OVERLAYS,
          .help = "tint the last move's squares and a checked king (default: as captions)", .negatable = true},
         {.name = "--fps-overlay", .group = OVERLAYS,
          .help = "keep the viewer's frame-rate read-out (off: at a fixed rate it only shows the rate)",
          .negatable = true}},
        overlayRows(),
        analysisRows(),
        outputRows(),
        {{.name = "--from-move", .group = OUTPUT,
          .help = "start at move N (the moves before it are replayed without drawing); a captioned clip opens "
                  "with a title card naming the players and the moves shown",
          .need = ValueNeed::Required, .valueName = "N", .kind = ValueKind::Whole, .least = 1, .most = MAX_COUNT,
          .wants = "a whole number from 1 to 100000"},
         {.name = "--to-move", .group = OUTPUT, .help = "stop when move M has been played",
          .need = ValueNeed::Required, .valueName = "M", .kind = ValueKind::Whole, .least = 1, .most = MAX_COUNT,
          .wants = "a whole number from 1 to 100000"},
         {.name = "--rate", .group = OUTPUT,
          .help = "frames per second of the video, above 0 and at most 1000 (default 30)",
          .need = ValueNeed::Required, .valueName = "N", .kind = ValueKind::Custom, .accepts = isTickRate,
          .wants = "a number of ticks per second above 0 and at most 1000", .example = "30"},
         {.name = "--size", .group = OUTPUT,
          .help = "frame size in pixels, each side 16 to 8192 (default 1024x768; even sides for .mp4)",
          .need = ValueNeed::Required, .valueName = "WxH", .kind = ValueKind::Custom, .accepts = isFrameSize,
          .wants = "WIDTHxHEIGHT with each side 16 to 8192 pixels, such as 640x360", .example = "640x360"},
         {.name = "--quality", .group = OUTPUT,
          .help = "draft (the default) or high: each frame drawn at twice the size each way and shrunk, so "
                  "edges are smooth where the display has no multisampling; it takes about 2.5 times as long",
          .need = ValueNeed::Required, .valueName = "LEVEL", .kind = ValueKind::Choice, .choices = "draft high",
          .wants = "draft or high"},
         {.name = "--start", .group = OUTPUT,
          .help = "first moment recorded, in seconds of the video (of the replay with --speed; default 0)",
          .need = ValueNeed::Required, .valueName = "SECONDS", .kind = ValueKind::Real, .least = 0,
          .most = MAX_REPLAY_SECONDS, .wants = "a number of seconds from 0 to 86400"},
         {.name = "--end", .group = OUTPUT,
          .help = "moment the recording stops (default: 2 seconds after the last move and capture have "
                  "finished)",
          .need = ValueNeed::Required, .valueName = "SECONDS", .kind = ValueKind::Real, .least = 0,
          .most = MAX_REPLAY_SECONDS, .wants = "a number of seconds from 0 to 86400"},
         {.name = "--frames", .group = OUTPUT,
          .help = "only frames A to B of the recording (numbered from 0), each drawn as in the whole: parts "
                  "recorded apart join into the whole with ffmpeg's concat demuxer",
          .need = ValueNeed::Required, .valueName = "A-B", .kind = ValueKind::Custom, .accepts = isFrameRange,
          .wants = "FIRST-LAST, frame numbers from 0 with FIRST not after LAST, such as 0-299",
          .example = "0-299"},
         {.name = "--jobs", .shortName = "-j", .group = OUTPUT,
          .help = "record .mp4 or PNG frames with N processes, 1 to 16 (default 1), each drawing a part of the "
                  "frames",
          .need = ValueNeed::Required, .valueName = "N", .kind = ValueKind::Whole, .least = 1, .most = MAX_JOBS,
          .wants = "a number of processes from 1 to 16"},
         {.name = "--still", .group = OUTPUT, .help = "writes the one frame at that moment as a PNG instead",
          .need = ValueNeed::Required, .valueName = "SECONDS", .kind = ValueKind::Real, .least = 0,
          .most = MAX_REPLAY_SECONDS, .wants = "a number of seconds from 0 to 86400",
          .secondValueName = "OUT.png", .once = true}},
        verboseRows(),
        helpRows(),
    });
    // Shared rows are adjusted after joining. The camera row gains the auto choice, which apply
    // maps to no fixed camera.
    OptionRow& camera = rowNamed(rows, "--camera");
    camera.choices = "orbit white black auto";
    camera.wants = "orbit, white, black or auto";
    camera.help = "white or black (a fixed view from that player's side; white is a PGN game's default), orbit "
                  "(the viewer's circling camera, a move script's default) or auto (the side of the player --for "
                  "names); the free camera is the player's";
    // Only the help text changes here; how the player's side is found is decided outside this
    // file.
    rowNamed(rows, "--for").help = "film a PGN game from this player's side, found by name in the White and Black "
                                   "tags (\"Carlsen\" finds \"Carlsen, Magnus\"); implies --camera auto";
    rowNamed(rows, "--comments").help =
        "with captions, each move's comment from the game above its caption while the position rests, and the "
        "comment before the first move on the title card; move by move, the rest after a commented move (and the "
        "title card) lasts longer, a second for each 15 characters, at most 8 more (default: on)";
    // The help lists the output kinds by path shape; the kind itself is judged when the job is
    // planned, not here.
    rowNamed(rows, "--output").help =
        "where to write (default replay.mp4):\n"
        "PATH ending in .mp4: an H.264 video (needs ffmpeg), its index first for the web;\n"
        "PATH ending in .gif: an animated GIF (needs ffmpeg), at most 800 pixels wide;\n"
        "PATH ending in /, an existing empty folder, or a name without extension: a folder of PNG frames "
        "frame-00000.png, frame-00001.png, ...;\n"
        "any other extension is refused.";
    return rows;
}

// Stores one option. The pace and analysis helpers get the first chance and return true when they
// took it. Numeric casts cannot overflow because the reader already held each value to its row's
// least and most.
void apply(const GivenOption& given, RecordOptions& options, bool& outputGiven, bool& cameraAuto)
{
    const std::string_view name = given.row->name;
    if (applyPaceOption(given, options.pace) || applyAnalysisOption(given, options.analysis))
        return;
    // A negated option stores false. The optional flags then hold an explicit false, which differs
    // from unset, where the game decides.
    const bool on = !given.negated;
    if (name == "--game")
        options.game = static_cast<int>(given.number);
    else if (name == "--data")
        options.dataFolder = given.value;
    else if (name == "--allow-empty")
        options.allowEmpty = true;
    else if (name == "--from-move")
        options.fromMove = static_cast<int>(given.number);
    else if (name == "--to-move")
        options.toMove = static_cast<int>(given.number);
    else if (name == "--camera") {
        // auto leaves camera empty, the same as giving no --camera. The flag is what lets
        // conflicts tell the two apart.
        cameraAuto = given.value == "auto";
        options.camera = cameraAuto ? std::nullopt : cameraViewNamed(given.value);
    } else if (name == "--tilt")
        options.tilt = static_cast<float>(given.number);
    else if (name == "--for")
        options.forPlayer = given.value;
    else if (name == "--captions")
        options.captions = on;
    else if (name == "--marks")
        options.marks = on;
    else if (name == "--fps-overlay")
        options.fpsOverlay = on;
    else if (name == "--comments")
        options.comments = on;
    else if (name == "--arrows")
        options.arrows = on;
    else if (name == "--material")
        options.material = on;
    else if (name == "--output") {
        // Recorded separately because output has a default. Comparing values could not tell an
        // explicit -o replay.mp4 from none.
        options.output = given.value;
        outputGiven = true;
    } else if (name == "--rate")
        options.ticksPerSecond = *parseTickRate(given.value);
    else if (name == "--size")
        std::tie(options.width, options.height) = *frameSize(given.value);
    else if (name == "--quality")
        options.drawnScale = given.value == "high" ? 2 : 1;
    else if (name == "--start")
        options.startSeconds = given.number;
    else if (name == "--end")
        options.endSeconds = given.number;
    else if (name == "--frames")
        options.frames = parseRange(given.value);
    else if (name == "--jobs")
        options.jobs = static_cast<int>(given.number);
    else if (name == "--still") {
        options.stillSeconds = given.number;
        options.stillPath = given.secondValue;
    } else if (name == "--verbose")
        options.verbose = true;
    else
        takenByTheReader(given);
}

// Returns the first conflict found, or an empty string; the order of the checks decides which
// message a run with several conflicts sees.
std::string conflicts(const RecordOptions& options, bool outputGiven, bool cameraAuto)
{
    if (const std::string camera = cameraForConflict(cameraAuto, options.camera.has_value(), options.forPlayer);
        !camera.empty())
        return camera;
    if (const std::string analysis = analysisConflict(options.analysis); !analysis.empty())
        return analysis;
    if (const std::string pace = paceConflict(options.pace); !pace.empty())
        return pace;
    // For example, --from-move 20 --to-move 10 gives "--to-move 10 comes before --from-move 20".
    if (options.fromMove && options.toMove && *options.toMove < *options.fromMove)
        return "--to-move " + std::to_string(*options.toMove) + " comes before --from-move " +
               std::to_string(*options.fromMove);
    // --start counts as given only when it is not 0, so an explicit --start 0 passes alongside
    // move options.
    if ((options.fromMove || options.toMove) && (options.startSeconds != 0 || options.endSeconds))
        return "give moves (--from-move, --to-move) or seconds (--start, --end), not both";
    // The drawn frame, not the recorded one, must fit the window's limit.
    if (const int most = MAX_FRAME_SIDE / options.drawnScale;
        options.drawnScale > 1 && (options.width > most || options.height > most))
        return "--quality high draws each frame at twice its size: --size takes at most " + std::to_string(most) +
               " pixels a side with it";
    // --still is checked against jobs and frames before the input test, so --still with -j 4
    // reports the --still message.
    if (options.stillSeconds && (options.jobs > 1 || options.frames))
        return "--still writes one picture; it does not go with --jobs or --frames";
    // "-" means standard input, which only one process can read.
    if (options.jobs > 1 && options.input == "-")
        return "--jobs reads the game in each job: give it as a file, not on standard input";
    if (options.stillSeconds && (options.fromMove || options.toMove))
        return "--still writes one picture; it does not go with --from-move or --to-move";
    // Past this line every check concerns --still. For example, --start 5 --end 5 is refused
    // because the end must be strictly later.
    if (!options.stillSeconds)
        return options.endSeconds && *options.endSeconds <= options.startSeconds ? "--end must come after --start"
                                                                                 : "";
    // A still picture has its own path and moment, so -o, --end and a non-zero --start are refused
    // with it.
    if (outputGiven || options.endSeconds || options.startSeconds != 0)
        return "--still writes one picture; it does not go with -o, --start or --end";
    return {};
}

// Printed above the option rows in the help text.
constexpr std::string_view HEAD = R"(Usage: tovarune-record [GAME] [OPTIONS]
       tovarune-record [GAME] --still SECONDS OUT.png [OPTIONS]

Records the replay of a chess game as the viewer shows it. GAME is a PGN
file (converted in memory; --game picks one of several), a move script, or
"-" for standard input; without it, gameplan.txt in the data folder. The
models and shader sources are read from the data folder. A PGN game is
shown as chess boards show one: each move in the same short time, then
the position it reached at rest; a move script at the pace of its pieces.
)";

// Printed below the option rows in the help text.
constexpr std::string_view TAIL = R"(Every frame is the replay's exact state at some update tick. Move by move,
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

}  // namespace

// Built on the first call and shared afterwards by the parser, the help text and anything else
// that asks.
const OptionTable& recordOptionTable()
{
    static const OptionTable table{"tovarune-record", "GAME", "game", recordRows()};
    return table;
}

ParsedOptions parseRecordOptions(const std::vector<std::string_view>& arguments)
{
    // Unknown options, bad values and wrong counts are refused here, before any value is stored.
    const ReadCommandLine read = readCommandLine(recordOptionTable(), arguments);
    if (!read.error.empty())
        return {std::nullopt, read.error};
    RecordOptions options;
    options.help = read.help;
    options.version = read.version;
    // Only the first operand is used as the game.
    if (!read.operands.empty())
        options.input = read.operands.front();
    bool outputGiven = false;
    bool cameraAuto = false;
    for (const GivenOption& given : read.options)
        apply(given, options, outputGiven, cameraAuto);
    // Help and version return before the conflict checks, so --help with clashing options still
    // shows the help.
    if (options.help || options.version)
        return {options, {}};
    const std::string error = conflicts(options, outputGiven, cameraAuto);
    if (!error.empty())
        return {std::nullopt, error};
    return {options, {}};
}

std::string recordUsageText()
{
    return helpText(recordOptionTable(), HEAD, TAIL);
}
