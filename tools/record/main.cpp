#include <csignal>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/frame_capture.h"
#include "tools/record/png_file.h"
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

// The viewer's start-up, with its messages on standard error: standard
// output carries only the path written.
Scene& startViewer(char* program)
{
    std::fflush(stdout);
    const int savedStdout = ::dup(STDOUT_FILENO);
    ::dup2(STDERR_FILENO, STDOUT_FILENO);
    char* argv[] = {program, nullptr};
    Scene& scene = startInProcess(1, argv);
    std::fflush(stdout);
    ::dup2(savedStdout, STDOUT_FILENO);
    ::close(savedStdout);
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

    // Everything that can be judged without a window is judged first.
    RecordJobCheck check = planRecordJob(options);
    if (!check.error.empty())
        return fail(check.error, check.status);
    RecordJob& job = check.job;
    const std::string ffmpeg = job.kind == OutputKind::Video ? findOnPath("ffmpeg") : "";
    if (job.kind == OutputKind::Video && ffmpeg.empty())
        return fail("ffmpeg was not found on PATH; it encodes .mp4 output (a folder name records PNG frames)");
    const TemporaryOutputResult created = createTemporaryOutput(job.path, job.kind == OutputKind::PngFolder);
    if (!created.output)
        return fail(created.error);
    const TemporaryOutput& output = *created.output;
    const std::string estimateError = estimateFrames(job, options.ticksPerSecond);
    if (!estimateError.empty())
        return fail(estimateError);

    Scene& scene = startViewer(argv[0]);
    if (!prepareRecordingWindow(scene, options.width, options.height))
        return fail("the window could not be resized to " + std::to_string(options.width) + "x" +
                    std::to_string(options.height));

    std::optional<VideoEncoder> encoder;
    FrameWriter write;
    if (job.kind == OutputKind::PngFile) {
        write = [&](const Image& image, int64_t) { return writePng(image, output.temporary.string()); };
    } else if (job.kind == OutputKind::PngFolder) {
        write = [&](const Image& image, int64_t frame) {
            return writePng(image, (output.temporary / frameName(frame)).string());
        };
    } else {
        const VideoEncoderStart start =
            startVideoEncoder(ffmpeg, options.width, options.height, options.ticksPerSecond, output.temporary);
        if (!start.encoder)
            return fail(start.error);
        encoder = start.encoder;
        write = [&](const Image& image, int64_t) { return writeFrame(*encoder, image); };
    }

    const RecordResult result =
        recordFrames(scene, static_cast<float>(options.ticksPerSecond), job.plan, job.expectedFrames, write);
    if (encoder && (result.stopSignal != 0 || result.writeFailed))
        abandonVideoEncoder(*encoder);
    if (result.stopSignal != 0)
        return stopped(output, result.stopSignal);
    if (result.writeFailed)
        return fail("cannot write " + job.path + ": " +
                    (encoder ? "ffmpeg stopped taking frames at frame " + std::to_string(result.frames)
                             : "frame " + std::to_string(result.frames) + " could not be written"));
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
