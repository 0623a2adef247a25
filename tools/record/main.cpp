#include <cerrno>
#include <csignal>
#include <cstring>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

#include "tools/common/async_read_back.h"
#include "app/frame_capture.h"
#include "tools/common/held_output.h"
#include "assets/load_reasons.h"
#include "image/bottom_up.h"
#include "image/write_image.h"
#include "replay/game_timeline.h"
#include "replay/script_text.h"
#include "scene/camera_view.h"
#include "tools/overlay/followed_frame.h"
#include "tools/common/data_folder.h"
#include "tools/common/game_input.h"
#include "tools/record/pipe_writer.h"
#include "tools/record/record_job.h"
#include "tools/record/record_parts.h"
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

int stopped(const TemporaryOutput& output, int signal, bool inPlace = false)
{
    if (!inPlace)
        discardOutput(output);
    fail(std::string("stopped by ") + stopSignalName(signal) + "; nothing written to " +
         output.target.string());
    return 128 + signal;
}

// Removes a folder of parts however the run ends.
struct PartsFolder {
    std::filesystem::path path;
    ~PartsFolder()
    {
        std::error_code ignored;
        if (!path.empty())
            std::filesystem::remove_all(path, ignored);
    }
};

// The frames recorded by `jobs` processes at once: PNG frames straight
// into one folder, or MP4 parts joined without encoding them again.
int recordInParts(const std::vector<std::string>& arguments, const RecordJob& job, int jobs,
                  const std::string& ffmpeg)
{
    const bool video = job.kind == OutputKind::Video;
    const TemporaryOutputResult created = createTemporaryOutput(job.path, !video);
    if (!created.output)
        return fail(created.error);
    const TemporaryOutput& output = *created.output;
    const std::vector<FrameRange> ranges =
        splitFrames(job.plan.fromFrame, job.plan.fromFrame + job.expectedFrames, jobs);
    PartsFolder folder;
    std::vector<std::string> outputs(ranges.size(), output.temporary.string() + "/");
    std::vector<std::filesystem::path> parts;
    if (video) {
        folder.path = output.temporary.string() + ".parts";
        std::error_code error;
        if (!std::filesystem::create_directory(folder.path, error)) {
            discardOutput(output);
            return fail("cannot write " + job.path + ": " + error.message());
        }
        for (std::size_t k = 0; k < ranges.size(); ++k) {
            parts.push_back(folder.path / ("part-" + std::to_string(k) + ".mp4"));
            outputs[k] = parts.back().string();
        }
    }
    const PartsResult result = recordParts("/proc/self/exe", arguments, ranges, outputs);
    if (result.stopSignal != 0)
        return stopped(output, result.stopSignal);
    if (!result.error.empty()) {
        discardOutput(output);
        return fail("cannot write " + job.path + ": " + result.error);
    }
    if (video) {
        const std::string error = joinVideoParts(ffmpeg, parts, folder.path / "parts.txt", output.temporary);
        if (!error.empty()) {
            discardOutput(output);
            return fail("cannot write " + job.path + ": " + error);
        }
    }
    if (stopSignal() != 0)
        return stopped(output, stopSignal());
    const std::string error = commitOutput(output);
    if (!error.empty())
        return fail(error);
    std::printf("%s\n", output.target.c_str());
    return std::fflush(stdout) == 0 ? 0 : fail("cannot write to standard output");
}

}  // namespace

int main(int argc, char** argv)
{
    const ParsedOptions parsed = parseRecordOptions(std::vector<std::string_view>(argv + 1, argv + argc));
    if (!parsed.options)
        return fail(parsed.error + " (see tovarune-record --help)", BAD_ARGUMENTS);
    const RecordOptions& options = *parsed.options;
    if (options.help) {
        // A text longer than stdio's buffer fails in fputs, before the flush.
        const bool written = std::fputs(std::string(recordUsageText()).c_str(), stdout) >= 0;
        return written && std::fflush(stdout) == 0 ? 0 : fail("cannot write to standard output");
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
    if (options.jobs > 1 && !options.inPlace)
        return recordInParts(std::vector<std::string>(argv + 1, argv + argc), job, options.jobs, ffmpeg);
    // A part of a recording split among jobs writes straight to the output
    // the parent job made and will clean up.
    const TemporaryOutputResult created =
        options.inPlace ? TemporaryOutputResult{TemporaryOutput{job.path, job.path, {}}, {}}
                        : createTemporaryOutput(job.path, job.kind == OutputKind::PngFolder);
    if (!created.output)
        return fail(created.error);
    const TemporaryOutput& output = *created.output;
    const auto discard = [&] {
        if (!options.inPlace)
            discardOutput(output);
    };

    // The viewer reads its files from its working directory.
    if (::chdir(dataFolder.c_str()) != 0) {
        discard();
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

    AsyncReadBack reader = startAsyncReadBack(options.width, options.height);
    std::optional<VideoEncoder> encoder;
    PipeWriter pipe;
    FrameWriter write;
    std::string writeError;
    const std::size_t frameBytes = static_cast<std::size_t>(options.width) * options.height * 3;
    if (job.kind == OutputKind::PngFile || job.kind == OutputKind::PngFolder) {
        const bool folder = job.kind == OutputKind::PngFolder;
        // The writer outlives this block: `folder` goes in by value.
        write = [&, folder](int64_t frame) {
            return takeReadBack(reader, [&](const unsigned char* bottomUp) {
                const Image image = imageFromBottomUp(bottomUp, options.width, options.height);
                writeError =
                    writePng(image, folder ? (output.temporary / frameName(frame)).string() : output.temporary.string());
                return writeError.empty();
            });
        };
    } else {
        const VideoEncoderStart start = startVideoEncoder(ffmpeg, options.width, options.height,
                                                          options.ticksPerSecond, output.temporary,
                                                          job.kind == OutputKind::Gif, true);
        if (!start.encoder)
            return fail(start.error);
        encoder = start.encoder;
        startPipeWriter(pipe, encoder->input);
        write = [&](int64_t) {
            return takeReadBack(reader, [&](const unsigned char* bottomUp) {
                return queueBytes(pipe, bottomUp, frameBytes);
            });
        };
    }

    std::unique_ptr<CaptionFont> font = captions ? loadCaptionFont() : nullptr;
    if (captions && !font)
        fail(FONT_MISSING_ADVICE);
    const FollowLook look{options.fpsOverlay, options.marks.value_or(record != nullptr), font.get(), &timeline,
                          record};
    const FrameDrawer draw = [&](Scene& drawn, int64_t tick, bool title) {
        applyCameraView(drawn, options.camera);
        drawFollowedFrame(drawn, look, tick, title);
        queueReadBack(reader);
    };
    // Jobs sharing a terminal would draw their bars over one another.
    const int64_t barTotal = options.inPlace ? 0 : job.expectedFrames;
    const RecordResult result = recordFrames(scene, tickRate, job.plan, barTotal, draw, write);
    endAsyncReadBack(reader);
    const bool failed = result.stopSignal != 0 || result.writeFailed;
    // Ending ffmpeg first makes a write still waiting on it fail at once.
    if (encoder && failed)
        ::kill(encoder->pid, SIGTERM);
    const bool piped = !encoder || endPipeWriter(pipe);
    if (encoder && (failed || !piped))
        abandonVideoEncoder(*encoder);
    if (result.stopSignal != 0)
        return stopped(output, result.stopSignal, options.inPlace);
    if (result.writeFailed || !piped) {
        discard();
        return fail("cannot write " + job.path + ": " +
                    (encoder ? "ffmpeg stopped taking frames at frame " + std::to_string(result.frames)
                             : "frame " + std::to_string(result.frames) + " could not be written: " + writeError));
    }
    if (encoder) {
        const std::string error = finishVideoEncoder(*encoder);
        if (!error.empty()) {
            discard();
            return fail("cannot write " + job.path + ": " + error);
        }
    }
    // A stop asked for while the encoder was finishing still means stop.
    if (stopSignal() != 0)
        return stopped(output, stopSignal(), options.inPlace);
    if (options.inPlace)
        return 0;
    const std::string error = commitOutput(output);
    if (!error.empty())
        return fail(error);
    std::printf("%s\n", output.target.c_str());
    return std::fflush(stdout) == 0 ? 0 : fail("cannot write to standard output");
}
