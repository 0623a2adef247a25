/*
 * Records one job inside this process. recordOneJob either hands a part straight to drawAndWrite
 * with the parent's path, or first makes a temporary output and passes drawAndWrite's outcome to
 * finishOutput. drawAndWrite starts the viewer, sizes its window, starts the frame sink, builds
 * the overlay look and records the planned frames into the sink. It then finishes the sink and
 * checks the display before returning. Each step before recording that fails returns an outcome
 * with no signal and its message.
 */
#include "tools/record/job_in_process.h"

#include <memory>

#include "tools/game/tool_viewer.h"
#include "tools/overlay/comment_layout.h"
#include "tools/overlay/overlaid_frame.h"
#include "tools/presentation/clocks_shown.h"
#include "tools/presentation/evaluation_shown.h"
#include "tools/record/exit_status.h"
#include "tools/record/frame_sink.h"
#include "tools/record/lost_display.h"
#include "tools/record/planned_frames.h"
#include "tools/record/shown_span.h"
#include "tools/record/window_takeover.h"

namespace {

// Draws and writes the frames into `output`; how that ended.
RecordOutcome drawAndWrite(char* program, const RecordOptions& options, const Recording& recording,
                           const std::filesystem::path& output, bool part)
{
    const ToolViewer viewer = startToolViewer(program, recording.dataFolder, options.verbose,
                                              recording.game.scriptText);
    if (viewer.scene == nullptr)
        return {0, viewer.error};
    Scene& scene = *viewer.scene;
    const int scale = options.drawnScale;
    // The window is the output size times the drawn scale; for example, 640x360 at scale 2 needs a
    // 1280x720 window.
    if (!prepareRecordingWindow(scene, options.width * scale, options.height * scale))
        return {0, "the window could not be resized to " + std::to_string(options.width * scale) + "x" +
                       std::to_string(options.height * scale)};
    // From here on, a lost display ends the process instead of letting this function return an
    // outcome.
    watchForLostDisplay();
    const RecordJob& job = recording.job;
    FrameSink sink;
    const std::string error = startFrameSink(sink, job.kind, output, options.width, options.height, scale,
                                             options.ticksPerSecond, recording.ffmpeg);
    if (!error.empty())
        return {0, error};

    const GameRecord* record = recording.game.record ? &*recording.game.record : nullptr;
    // Clocks, evaluations and material need panel text only when there is a game record to read
    // them from.
    const bool panelText = record != nullptr && (options.material || hasClocks(*record) || hasEvaluations(*record));
    std::unique_ptr<CaptionFont> font = recording.captions || panelText ? loadCaptionFont() : nullptr;
    if ((recording.captions || panelText) && !font)
        fail(FONT_MISSING_ADVICE);
    CommentCache comments;
    const OverlayChoice choice{.frameRate = options.fpsOverlay,
                               .marks = recording.marks,
                               .captions = recording.captions,
                               .comments = recording.comments,
                               .material = options.material,
                               .arrows = options.arrows,
                               .blackAtBottom = recording.camera == CameraView::BlackSide};
    OverlayLook look = overlayLookOf(choice, recording.timeline, record, font.get(), &comments);
    // With --from-move, the title card's text comes from clipTitleCard, which is given the first
    // move asked for and the last move shown.
    if (record != nullptr && options.fromMove)
        look.title = clipTitleCard(*record, *options.fromMove, lastMoveShown(options.toMove, recording.timeline));
    // Jobs sharing a terminal would draw their bars over one another.
    const int64_t barTotal = part ? 0 : job.expectedFrames;
    const RecordResult result = recordFrames(scene, recording.tickRate, job.plan, barTotal,
                                             {recording.camera, recording.tilt}, look, sink);
    // finishFrameSink turns the stop signal, any write failure and the frame count into the
    // outcome.
    const RecordOutcome outcome = finishFrameSink(sink, result.stopSignal, result.writeFailed, result.frames, job.path);
    // This check runs after the sink is finished and before the caller commits the output.
    confirmDisplay();
    return outcome;
}

}  // namespace

int recordOneJob(char* program, const RecordOptions& options, const Recording& recording, bool part)
{
    const RecordJob& job = recording.job;
    if (part) {
        const RecordOutcome outcome = drawAndWrite(program, options, recording, job.path, true);
        // A stop signal is reported against job.path; otherwise an empty error means exit status
        // 0.
        if (outcome.stopSignal != 0)
            return stopped(outcome.stopSignal, job.path);
        return outcome.error.empty() ? 0 : fail(outcome.error);
    }
    // The flag asks for a temporary folder when the output is a folder of PNG frames.
    const TemporaryOutputResult created = createTemporaryOutput(job.path, job.kind == OutputKind::PngFolder);
    if (!created.output)
        return fail(created.error);
    // Frames go to the temporary path; finishOutput decides from the outcome whether to put the
    // output in place, and its result is the exit status.
    return finishOutput(*created.output, drawAndWrite(program, options, recording, created.output->temporary, false));
}
