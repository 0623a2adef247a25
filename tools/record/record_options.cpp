#include "tools/record/record_options.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace {

// A whole argument as a finite number; strtod because from_chars for
// doubles accepts no leading '+', which people type.
std::optional<double> parseNumber(std::string_view text)
{
    const std::string copy(text);
    if (copy.empty() || copy.find_first_of(" \t\n") != std::string::npos)
        return std::nullopt;
    char* end = nullptr;
    const double value = std::strtod(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<int> parseSide(std::string_view text)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

std::string describeSideRange()
{
    return std::to_string(MIN_FRAME_SIDE) + " to " + std::to_string(MAX_FRAME_SIDE);
}

// "WxH" with both sides in range; the error text when it is not.
std::string parseSize(std::string_view text, RecordOptions& options)
{
    const std::size_t x = text.find_first_of("xX");
    const std::optional<int> width = x == std::string_view::npos ? std::nullopt : parseSide(text.substr(0, x));
    const std::optional<int> height = x == std::string_view::npos ? std::nullopt : parseSide(text.substr(x + 1));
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
    const std::optional<double> value = parseNumber(text);
    if (!value || *value < 0 || *value > MAX_SECONDS)
        return std::string(name) + " wants a number of seconds from 0 to " +
               std::to_string(static_cast<int>(MAX_SECONDS)) + ", not '" + std::string(text) + "'";
    seconds = *value;
    return {};
}

std::string parseRate(std::string_view text, RecordOptions& options)
{
    const std::optional<double> value = parseNumber(text);
    // The replay runs on float ticks: a rate that is 0 as a float is no rate.
    if (!value || static_cast<float>(*value) <= 0 || *value > MAX_TICKS_PER_SECOND)
        return "--rate wants a number of ticks per second above 0 and at most " +
               std::to_string(static_cast<int>(MAX_TICKS_PER_SECOND)) + ", not '" + std::string(text) + "'";
    options.ticksPerSecond = *value;
    return {};
}

// "--captions" or "--no-captions" for a switch named "captions".
std::optional<bool> switchValue(std::string_view name, std::string_view switchName)
{
    if (name.starts_with("--no-") && name.substr(5) == switchName)
        return false;
    if (name.starts_with("--") && name.substr(2) == switchName)
        return true;
    return std::nullopt;
}

std::string parseSpeed(std::string_view text, RecordOptions& options)
{
    const std::optional<double> value = parseNumber(text);
    if (!value || *value < MIN_SPEED || *value > MAX_SPEED)
        return "--speed wants a number from 0.25 to 16 (replay seconds per video second), not '" +
               std::string(text) + "'";
    options.speed = *value;
    return {};
}

std::string parseCamera(std::string_view text, RecordOptions& options)
{
    const std::optional<CameraView> view = cameraViewNamed(text);
    if (!view)
        return "--camera wants orbit, white or black, not '" + std::string(text) + "'";
    options.camera = *view;
    return {};
}

std::string parseCount(std::string_view name, std::string_view text, std::optional<int>& count)
{
    const std::optional<int> value = parseSide(text);
    if (!value || *value < 1 || *value > 100000)
        return std::string(name) + " wants a whole number from 1, not '" + std::string(text) + "'";
    count = *value;
    return {};
}

std::string parseJobs(std::string_view text, RecordOptions& options)
{
    const std::optional<int> value = parseSide(text);
    if (!value || *value < 1 || *value > MAX_JOBS)
        return "--jobs wants a number of processes from 1 to " + std::to_string(MAX_JOBS) + ", not '" +
               std::string(text) + "'";
    options.jobs = *value;
    return {};
}

// "A-B": frame numbers from 0, the first not after the last.
std::string parseFrames(std::string_view text, RecordOptions& options)
{
    const std::size_t dash = text.find('-');
    const auto number = [](std::string_view digits) -> std::optional<int64_t> {
        int64_t value = 0;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() || value < 0)
            return std::nullopt;
        return value;
    };
    const std::optional<int64_t> first = dash == std::string_view::npos ? std::nullopt : number(text.substr(0, dash));
    const std::optional<int64_t> last = dash == std::string_view::npos ? std::nullopt : number(text.substr(dash + 1));
    if (!first || !last || *last < *first)
        return "--frames wants FIRST-LAST, frame numbers from 0 with FIRST not after LAST, such as 0-299, not '" +
               std::string(text) + "'";
    options.frames = std::make_pair(*first, *last);
    return {};
}

// The option's value: "--name=value" or the next argument.
struct OptionValue {
    std::string_view text;
    bool present = false;
};

OptionValue takeValue(const std::vector<std::string_view>& arguments, std::size_t& i, std::string_view inlineValue,
                      bool hasInline)
{
    if (hasInline)
        return {inlineValue, true};
    if (i + 1 < arguments.size())
        return {arguments[++i], true};
    return {};
}

std::string conflicts(const RecordOptions& options, bool outputGiven)
{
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
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        std::string_view name = arguments[i];
        std::string_view inlineValue;
        const std::size_t equals = name.find('=');
        const bool hasInline = name.starts_with("--") && equals != std::string_view::npos;
        if (hasInline) {
            inlineValue = name.substr(equals + 1);
            name = name.substr(0, equals);
        }
        if (name == "-h" || name == "--help") {
            options.help = true;
            continue;
        }
        if (name == "-v" || name == "--verbose") {
            options.verbose = true;
            continue;
        }
        if (const std::optional<bool> flag = switchValue(name, "captions"); flag && !hasInline) {
            options.captions = flag;
            continue;
        }
        if (const std::optional<bool> flag = switchValue(name, "marks"); flag && !hasInline) {
            options.marks = flag;
            continue;
        }
        if (const std::optional<bool> flag = switchValue(name, "fps-overlay"); flag && !hasInline) {
            options.fpsOverlay = *flag;
            continue;
        }
        if (name == "--in-place" && !hasInline) {
            options.inPlace = true;
            continue;
        }
        if (name == "--allow-empty" && !hasInline) {
            options.allowEmpty = true;
            continue;
        }
        if (!name.starts_with("-") || name == "-") {
            if (!options.input.empty())
                return {std::nullopt, "one game at a time: '" + options.input + "' and '" +
                                          std::string(arguments[i]) + "'"};
            options.input = arguments[i];
            continue;
        }
        if (name == "-j")
            name = "--jobs";
        const bool known = name == "-o" || name == "--output" || name == "--rate" || name == "--size" ||
                           name == "--start" || name == "--end" || name == "--still" || name == "--game" ||
                           name == "--data" || name == "--speed" || name == "--camera" ||
                           name == "--from-move" || name == "--to-move" || name == "--jobs" ||
                           name == "--frames";
        if (!known)
            return {std::nullopt, "unknown argument '" + std::string(arguments[i]) + "'"};
        const OptionValue value = takeValue(arguments, i, inlineValue, hasInline);
        if (!value.present)
            return {std::nullopt, std::string(name) + " needs a value"};

        std::string error;
        if (name == "-o" || name == "--output") {
            if (value.text.empty())
                error = std::string(name) + " needs a path";
            options.output = value.text;
            outputGiven = true;
        } else if (name == "--rate") {
            error = parseRate(value.text, options);
        } else if (name == "--size") {
            error = parseSize(value.text, options);
        } else if (name == "--game") {
            std::optional<int> game;
            error = parseCount(name, value.text, game);
            options.game = game.value_or(1);
        } else if (name == "--data") {
            if (value.text.empty())
                error = "--data needs a folder";
            options.dataFolder = value.text;
        } else if (name == "--speed") {
            error = parseSpeed(value.text, options);
        } else if (name == "--camera") {
            error = parseCamera(value.text, options);
        } else if (name == "--from-move") {
            error = parseCount(name, value.text, options.fromMove);
        } else if (name == "--to-move") {
            error = parseCount(name, value.text, options.toMove);
        } else if (name == "--jobs") {
            error = parseJobs(value.text, options);
        } else if (name == "--frames") {
            error = parseFrames(value.text, options);
        } else if (name == "--start") {
            error = parseSeconds(name, value.text, options.startSeconds);
        } else if (name == "--end") {
            double seconds = 0;
            error = parseSeconds(name, value.text, seconds);
            options.endSeconds = seconds;
        } else {
            double seconds = 0;
            error = parseSeconds(name, value.text, seconds);
            options.stillSeconds = seconds;
            if (error.empty() && i + 1 >= arguments.size())
                error = "--still needs a time and a file: --still SECONDS OUT.png";
            else if (error.empty())
                options.stillPath = arguments[++i];
        }
        if (!error.empty())
            return {std::nullopt, error};
    }
    if (options.help)
        return {options, {}};
    const std::string error = conflicts(options, outputGiven);
    if (!error.empty())
        return {std::nullopt, error};
    return {options, {}};
}

std::string_view recordUsageText()
{
    return R"(Usage: tovarune-record [GAME] [OPTIONS]
       tovarune-record [GAME] --still SECONDS OUT.png [OPTIONS]

Records the replay of a chess game as the viewer shows it. GAME is a PGN
file (converted in memory; --game picks one of several), a move script, or
"-" for standard input; without it, gameplan.txt in the data folder. The
models and shader sources are read from the data folder. One frame is drawn
per update tick, so at --speed 1 the video plays in real time.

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
      --speed X       replay seconds per video second, 0.25 to 16 (default 1);
                      the replay ends in the same position at every speed
      --camera VIEW   orbit (the viewer's circling camera, the default),
                      white or black (a fixed view from that player's side)
      --from-move N   start at move N (the moves before it are replayed
                      without drawing)
      --to-move M     stop when move M has been played
      --captions, --no-captions
                      the move in play, a title card and the result (default:
                      on for a PGN game, off for a move script)
      --marks, --no-marks
                      tint the last move's squares and a checked king
                      (default: as captions)
      --fps-overlay   keep the viewer's frame-rate read-out (off: at a fixed
                      rate it only shows the rate)
      --allow-empty   without a move script, record the starting position
                      instead of failing
      --rate N        frames per second of the video, above 0 and at most
                      1000 (default 30)
      --size WxH      frame size in pixels, each side 16 to 8192
                      (default 1024x768; even sides for .mp4)
      --start SECONDS first moment recorded, in replay seconds (default 0)
      --end SECONDS   moment the recording stops (default: 2 seconds after
                      the last move and capture have finished)
      --frames A-B    only frames A to B of the recording (numbered from 0),
                      each drawn as in the whole: parts recorded apart join
                      into the whole with ffmpeg's concat demuxer
  -j, --jobs N        record .mp4 or PNG frames with N processes, 1 to 16
                      (default 1), each drawing a part of the frames
      --still SECONDS OUT.png
                      writes the one frame at that moment as a PNG instead
  -v, --verbose       show the viewer's start-up messages (on standard error)
  -h, --help          this text

Frame k of a recording is the picture after START*N/X + k update ticks
(N the rate, X the speed), rounded to a whole tick; a captioned game from
its start opens with 2 seconds of title card. Output is written under a
temporary name beside PATH and renamed when complete; on an error, Ctrl-C or
SIGTERM nothing is left under PATH. The viewer's start-up messages are shown
only with --verbose, or when start-up fails; messages go to standard error,
the path written to standard output; a progress bar goes to standard error
when it is a terminal.

Exit status: 0 written, 1 failed, 2 bad arguments, 130 or 143 stopped by
SIGINT or SIGTERM.
)";
}
