/*
 * Turns the options into a Recording, or into an error with its exit status. The steps run in a
 * fixed order: judge the output, open the game, get the analysis, choose the camera and overlays,
 * build the timeline, plan the frames, and find ffmpeg. A process that records a part never runs
 * the engine itself; it takes the analysis and the opening that its parent handed over. A stop
 * signal is checked after each long step.
 */
#include "tools/record/prepare_recording.h"

#include "tools/game/open_game.h"
#include "tools/game/opening_table.h"
#include "tools/presentation/replay_limits.h"
#include "tools/process/stop_signals.h"
#include "tools/record/exit_status.h"
#include "tools/record/paced_plan.h"
#include "tools/record/part_processes.h"
#include "tools/record/parts_analysis.h"
#include "tools/record/video_encoder.h"

RecordingCheck prepareRecording(const RecordOptions& options)
{
    const RecordJobCheck outputCheck = planRecordJob(options);
    if (!outputCheck.error.empty())
        return {std::nullopt, outputCheck.error, outputCheck.status};
    // Worked out once, because it decides both whether the engine runs and whether a handed
    // analysis is read.
    const bool part = isRecordingPart();
    GameRequest request;
    request.dataFolder = options.dataFolder;
    request.input = options.input;
    request.game = options.game;
    request.missing = options.allowEmpty ? MissingScript::StartingPosition : MissingScript::RefusedNamingAllowEmpty;
    if (options.jobs > 1)
        request.readAgainBecause = "--jobs reads the game in each job";
    request.forPlayer = options.forPlayer;
    request.analysis = options.analysis;
    // A part reads what the recorder that started it found.
    request.analysis.analyse = options.analysis.analyse && !part;
    request.program = "tovarune-record";
    OpenedGame opened = openGame(request);
    // A stop while the game opens ends the preparation with openGame's own status.
    if (opened.stopSignal != 0)
        return {std::nullopt, stopMessage(opened.stopSignal, outputCheck.job.path), opened.status};
    if (!opened.game)
        return {std::nullopt, opened.error, opened.status};
    Recording recording;
    recording.dataFolder = std::move(opened.dataFolder);
    recording.game = std::move(*opened.game);
    recording.analysis = std::move(opened.analysis);
    // Only when an analysis was asked for. The handed one may be empty if the parent went without,
    // and an unreadable file fails the part.
    if (part && options.analysis.analyse) {
        HandedAnalysis handed = readHandedAnalysis(recording.game);
        if (!handed.error.empty())
            return {std::nullopt, handed.error, FAILED};
        recording.analysis = std::move(handed.analysis);
    }
    // A part was handed the opening the recorder found, and read no table.
    if (part && recording.game.record)
        recording.game.record->opening = handedOpening();
    // A PGN game is watched as chess players watch one: move by move, from
    // White's side (or the named player's); a bare script as the viewer plays it.
    const bool fromPgn = recording.game.record.has_value();
    recording.camera = options.camera.value_or(fromPgn ? CameraView::WhiteSide : CameraView::Orbit);
    recording.tilt = options.tilt;
    // The player's side outranks both --camera and the default. For example, a player who is not
    // White always gets BlackSide.
    if (opened.playerIsWhite)
        recording.camera = *opened.playerIsWhite ? CameraView::WhiteSide : CameraView::BlackSide;
    const GameRecord* record = recording.game.record ? &*recording.game.record : nullptr;
    // Captions and marks are on by default only for a game with a record.
    recording.captions = options.captions.value_or(record != nullptr);
    recording.marks = options.marks.value_or(record != nullptr);
    // Comments need captions and a record, which also makes `record` non-null wherever comments
    // are used.
    recording.comments = recording.captions && options.comments && record != nullptr;
    recording.paced = pacedByMove(options.pace, record != nullptr);
    // Paced recordings run at a fixed tick rate; otherwise the rate comes from the options.
    recording.tickRate = static_cast<float>(recording.paced ? PACED_TICK_RATE : replayTickRate(options));
    const int64_t dayOfTicks = tickAt(MAX_REPLAY_SECONDS, recording.tickRate);
    // Otherwise the tick of --end from the job plan, when one was given, bounds the timeline.
    recording.timeline =
        buildTimeline(recording.game.scriptText, recording.tickRate, record,
                      // Moments of a game from a set-up count from the end of the set-up.
                      recording.paced || (record != nullptr && record->setupEntries > 0)
                          ? dayOfTicks
                          : outputCheck.job.plan.endTick.value_or(dayOfTicks),
                      stopRequested);
    // The status follows the shell convention of 128 plus the signal, so SIGINT (2) gives 130.
    if (const int signal = stopSignal(); signal != 0)
        return {std::nullopt, stopMessage(signal, outputCheck.job.path), 128 + signal};
    // A title card appears only with captions over a game that has a record.
    const bool titleCard = recording.captions && record != nullptr;
    MovePace pace = movePaceOf(options.pace);
    pace.readingRest = recording.comments;
    // A clip's title card names the moves it shows, not the game's introduction.
    const std::string_view introduction =
        recording.comments && !options.fromMove ? std::string_view(record->introduction) : std::string_view();
    // A paced recording plans its frames move by move; otherwise the frames follow the timeline's
    // ticks.
    RecordJobCheck check = recording.paced ? planPacedFrames(outputCheck.job, options, recording.timeline, titleCard,
                                                             pace, introduction)
                                           : planFrames(outputCheck.job, options, recording.timeline, titleCard);
    if (!check.error.empty())
        return {std::nullopt, check.error, check.status};
    recording.job = check.job;
    // Only video and GIF output need ffmpeg; PNG output leaves the path empty.
    const bool encoded = recording.job.kind == OutputKind::Video || recording.job.kind == OutputKind::Gif;
    recording.ffmpeg = encoded ? findOnPath("ffmpeg") : "";
    if (encoded && recording.ffmpeg.empty())
        return {std::nullopt,
                "ffmpeg was not found on PATH; it encodes .mp4 and .gif output (a folder name records PNG frames)",
                FAILED};
    return {std::move(recording), {}, 0};
}
