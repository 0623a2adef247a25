#include <cerrno>
#include <csignal>
#include <cstring>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/frame_capture.h"
#include "app/held_output.h"
#include "assets/load_reasons.h"
#include "image/write_image.h"
#include "replay/game_timeline.h"
#include "replay/script_text.h"
#include "tools/follow/followed_frame.h"
#include "tools/follow/data_folder.h"
#include "tools/follow/game_input.h"
#include "tools/record/record_job.h"
#include "tools/record/recording_window.h"
#include "tools/record/stop_signals.h"
#include "tools/record/temporary_output.h"
#include "tools/record/video_encoder.h"

namespace {

int fail(const std::string& message, int status = FAILED)
{
    std::fprintf(stderr, "tovarune-record: %s\n", message.c_str());
    return status;
}

// The viewer's start-up, its chatter held back (or shown on standard error
// with --verbose): standard output carries only the path written.
Scene& startViewer(char* program, bool verbose)
{
    holdStdout(verbose);
    char* argv[] = {program, nullptr};
    Scene& scene = startInProcess(1, argv);
    releaseStdout();
    return scene;
}

std::string frameName(int64_t frame)
{
    char name[32];
    std::snprintf(name, sizeof name, "frame-%05lld.png", static_cast<long long>(frame));
    return name;
}

int stopped(const TemporaryOutput& output, int signal)
{
    discardOutput(output);
    fail(std::string("stopped by ") + stopSignalName(signal) + "; nothing written to " +
         output.target.string());
    return 128 + signal;
}

}  // namespace

int main(int argc, char** argv)
{
    const ParsedOptions parsed = parseRecordOptions(std::vector<std::string_view>(argv + 1, argv + argc));
    if (!parsed.options)
        return fail(parsed.error + " (see tovarune-record --help)", BAD_ARGUMENTS);
    const RecordOptions& options = *parsed.options;
    if (options.help) {
        std::fputs(std::string(recordUsageText()).c_str(), stdout);
        return std::fflush(stdout) == 0 ? 0 : fail("cannot write to standard output");
    }
    installStopSignals();
    reportLoadReasonsOnStderr("tovarune-record");

    // Everything that can be judged without a window is judged first, and
    // before anything is written.
    const RecordJobCheck outputCheck = planRecordJob(options);
    if (!outputCheck.error.empty())
        return fail(outputCheck.error, outputCheck.status);
    const std::string dataFolder = findDataFolder(options.dataFolder);
    const std::string inputPath =
        !options.input.empty() ? options.input : dataFolder == "." ? "gameplan.txt" : dataFolder + "/gameplan.txt";
    const GameInputResult loaded = loadGameInput(inputPath, options.game, options.allowEmpty);
    if (!loaded.input)
        return fail(loaded.error);
    const GameInput& game = *loaded.input;
    const GameRecord* record = game.record ? &*game.record : nullptr;
    const bool captions = options.captions.value_or(record != nullptr);
    const float tickRate = static_cast<float>(replayTickRate(options));
    const GameTimeline timeline = buildTimeline(game.scriptText, tickRate, record ? &record->moves : nullptr,
                                                outputCheck.job.plan.endTick.value_or(tickAt(MAX_SECONDS, tickRate)));
    RecordJobCheck check = planFrames(outputCheck.job, options, timeline, captions && record != nullptr);
    if (!check.error.empty())
        return fail(check.error, check.status);
    RecordJob& job = check.job;
    const bool encoded = job.kind == OutputKind::Video || job.kind == OutputKind::Gif;
    const std::string ffmpeg = encoded ? findOnPath("ffmpeg") : "";
    if (encoded && ffmpeg.empty())
        return fail("ffmpeg was not found on PATH; it encodes .mp4 and .gif output (a folder name records PNG "
                    "frames)");
    const TemporaryOutputResult created =
        createTemporaryOutput(job.path, job.kind == OutputKind::PngFolder);
    if (!created.output)
        return fail(created.error);
    const TemporaryOutput& output = *created.output;

    // The viewer reads its files from its working directory.
    if (::chdir(dataFolder.c_str()) != 0) {
        discardOutput(output);
        return fail("cannot enter the data folder " + dataFolder + ": " + std::strerror(errno));
    }
    Scene& scene = startViewer(argv[0], options.verbose);
    // The game is the one read above, whatever start-up found on disk.
    if (scene.moveScript != nullptr)
        std::fclose(scene.moveScript);
    scene.moveScript = openScriptText(game.scriptText);
    if (!prepareRecordingWindow(scene, options.width, options.height))
        return fail("the window could not be resized to " + std::to_string(options.width) + "x" +
                    std::to_string(options.height));

    std::optional<VideoEncoder> encoder;
    FrameWriter write;
    std::string writeError;
    if (job.kind == OutputKind::PngFile) {
        write = [&](const Image& image, int64_t) {
            writeError = writePng(image, output.temporary.string());
            return writeError.empty();
        };
    } else if (job.kind == OutputKind::PngFolder) {
        write = [&](const Image& image, int64_t frame) {
            writeError = writePng(image, (output.temporary / frameName(frame)).string());
            return writeError.empty();
        };
    } else {
        const VideoEncoderStart start = startVideoEncoder(ffmpeg, options.width, options.height,
                                                          options.ticksPerSecond, output.temporary,
                                                          job.kind == OutputKind::Gif);
        if (!start.encoder)
            return fail(start.error);
        encoder = start.encoder;
        write = [&](const Image& image, int64_t) { return writeFrame(*encoder, image); };
    }

    std::unique_ptr<CaptionFont> font = captions ? loadCaptionFont() : nullptr;
    if (captions && !font)
        fail(FONT_MISSING_ADVICE);
    const FollowLook look{options.camera,  options.fpsOverlay, options.marks.value_or(record != nullptr),
                          font.get(),      &timeline,          record};
    const FrameDrawer draw = [&](Scene& drawn, int64_t tick, bool title) {
        drawFollowedFrame(drawn, look, tick, title);
        return readBackBuffer(drawn.windowWidth, drawn.windowHeight);
    };
    const RecordResult result = recordFrames(scene, tickRate, job.plan, job.expectedFrames, draw, write);
    if (encoder && (result.stopSignal != 0 || result.writeFailed))
        abandonVideoEncoder(*encoder);
    if (result.stopSignal != 0)
        return stopped(output, result.stopSignal);
    if (result.writeFailed)
        return fail("cannot write " + job.path + ": " +
                    (encoder ? "ffmpeg stopped taking frames at frame " + std::to_string(result.frames)
                             : "frame " + std::to_string(result.frames) + " could not be written: " + writeError));
    if (encoder) {
        const std::string error = finishVideoEncoder(*encoder);
        if (!error.empty())
            return fail("cannot write " + job.path + ": " + error);
    }
    // A stop asked for while the encoder was finishing still means stop.
    if (stopSignal() != 0)
        return stopped(output, stopSignal());
    const std::string error = commitOutput(output);
    if (!error.empty())
        return fail(error);
    std::printf("%s\n", output.target.c_str());
    return std::fflush(stdout) == 0 ? 0 : fail("cannot write to standard output");
}
