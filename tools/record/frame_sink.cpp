/*
 * Carries drawn frames from the read-back to their destination. startFrameSink sets up the
 * read-back at the drawn size and, for a video or GIF, starts ffmpeg fed through a pipe writer.
 * writeFrame takes the oldest read, shrinks it when it was drawn larger, and either queues it for
 * ffmpeg or writes it as a PNG. finishFrameSink tears everything down in an order that lets a
 * stuck write end, then decides the outcome.
 */
#include "tools/record/frame_sink.h"

#include <csignal>
#include <cstdio>

#include "image/bottom_up.h"
#include "image/write_image.h"
#include "tools/process/stop_signals.h"
#include "tools/record/shrink_frame.h"

namespace {

std::string frameName(int64_t frame)
{
    char name[32];
    // Padded to five digits, so frame 42 is "frame-00042.png"; past 99999 the name simply grows
    // longer.
    std::snprintf(name, sizeof name, "frame-%05lld.png", static_cast<long long>(frame));
    return name;
}

std::string pngPath(const FrameSink& sink, int64_t frame)
{
    // A single PNG file gets the same path for every frame, so each frame replaces the one before.
    return sink.kind == OutputKind::PngFolder ? (sink.output / frameName(frame)).string() : sink.output.string();
}

}  // namespace

std::string startFrameSink(FrameSink& sink, OutputKind kind, const std::filesystem::path& output, int width,
                           int height, int drawnScale, double framesPerSecond, const std::string& ffmpeg)
{
    sink.kind = kind;
    sink.output = output;
    sink.width = width;
    sink.height = height;
    sink.drawnScale = drawnScale;
    sink.reader = startAsyncReadBack(width * drawnScale, height * drawnScale);
    if (kind == OutputKind::PngFile || kind == OutputKind::PngFolder)
        return {};
    const VideoEncoderStart start =
        startVideoEncoder(ffmpeg, width, height, framesPerSecond, output, kind == OutputKind::Gif, true);
    if (!start.encoder)
        return start.error;
    sink.encoder = start.encoder;
    startPipeWriter(sink.pipe, sink.encoder->input);
    return {};
}

bool writeFrame(FrameSink& sink, int64_t frame)
{
    return takeReadBack(sink.reader, [&](const unsigned char* drawn) {
        const unsigned char* bottomUp = drawn;
        if (sink.drawnScale > 1) {
            shrinkFrame(drawn, sink.width, sink.height, sink.drawnScale, sink.shrunk);
            bottomUp = sink.shrunk.data();
        }
        if (sink.encoder)
            return queueBytes(sink.pipe, bottomUp, static_cast<std::size_t>(sink.width) * sink.height * 3);
        sink.writeError = writePng(imageFromBottomUp(bottomUp, sink.width, sink.height), pngPath(sink, frame));
        return sink.writeError.empty();
    });
}

RecordOutcome finishFrameSink(FrameSink& sink, int stopSignalSeen, bool writeFailed, int64_t frames,
                              const std::string& path)
{
    // Any reads still pending at this point are dropped along with the buffers.
    endAsyncReadBack(sink.reader);
    const bool failed = stopSignalSeen != 0 || writeFailed;
    // Ending ffmpeg first makes a write still waiting on it fail at once.
    if (sink.encoder && failed && sink.encoder->pid > 0)
        ::kill(sink.encoder->pid, SIGTERM);
    // With no encoder there is no pipe to drain, so that case counts as piped.
    const bool piped = !sink.encoder || endPipeWriter(sink.pipe);
    if (sink.encoder && (failed || !piped))
        abandonVideoEncoder(*sink.encoder);
    if (stopSignalSeen != 0)
        return {stopSignalSeen, {}};
    // The wording depends on where the frames went: a PNG write error, a GIF spool failure, or
    // ffmpeg no longer reading. frames is the count already passed on.
    if (writeFailed || !piped)
        return {0, "cannot write " + path + ": " +
                       (!sink.encoder     ? "frame " + std::to_string(frames) +
                                                   " could not be written: " + sink.writeError
                        : sink.encoder->gif ? "frame " + std::to_string(frames) + " could not be spooled to disk"
                                            : "ffmpeg stopped taking frames at frame " + std::to_string(frames))};
    if (sink.encoder) {
        const std::string error = finishVideoEncoder(*sink.encoder);
        if (!error.empty())
            return {0, "cannot write " + path + ": " + error};
    }
    // A stop asked for while the encoder was finishing still means stop.
    return {stopSignal(), {}};
}
