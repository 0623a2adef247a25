#include "tools/record/prepare_recording.h"

#include <sys/stat.h>

#include "tools/game/data_folder.h"
#include "tools/game/opening_table.h"
#include "tools/game/player_side.h"
#include "tools/presentation/replay_limits.h"
#include "tools/process/stop_signals.h"
#include "tools/record/paced_plan.h"
#include "tools/record/record_parts.h"
#include "tools/record/recorder_exit.h"
#include "tools/record/recording_analysis.h"
#include "tools/record/video_encoder.h"

namespace {

// Whether every job can read the input anew: a pipe, a terminal or another
// device gives its bytes once. What is missing is reported when it is read.
bool readableAgain(const std::string& path)
{
    struct stat status = {};
    return ::stat(path.c_str(), &status) != 0 || S_ISREG(status.st_mode);
}

}  // namespace

RecordingCheck prepareRecording(const RecordOptions& options)
{
    const RecordJobCheck outputCheck = planRecordJob(options);
    if (!outputCheck.error.empty())
        return {std::nullopt, outputCheck.error, outputCheck.status};
    Recording recording;
    recording.dataFolder = findDataFolder(options.dataFolder);
    const std::string inputPath = gameInputPath(options.input, recording.dataFolder);
    if (options.jobs > 1 && !readableAgain(inputPath))
        return {std::nullopt,
                "--jobs reads the game in each job: give it as a file, not " + inputPath +
                    ", which can be read only once",
                BAD_ARGUMENTS};
    GameInputResult loaded = loadGameInput(
        inputPath, options.game,
        options.allowEmpty ? MissingScript::StartingPosition : MissingScript::RefusedNamingAllowEmpty);
    if (!loaded.input)
        return {std::nullopt, loaded.error, FAILED};
    recording.game = std::move(*loaded.input);
    // A part was handed the opening the recorder found, and read no table.
    const bool part = isRecordingPart();
    if (part && recording.game.record)
        recording.game.record->opening = handedOpening();
    // A PGN game is watched as chess players watch one: move by move, from
    // White's side (or the named player's); a bare script as the viewer plays it.
    const bool fromPgn = recording.game.record.has_value();
    recording.camera = options.camera.value_or(fromPgn ? CameraView::WhiteSide : CameraView::Orbit);
    if (!options.forPlayer.empty()) {
        const PlayerSideFound side = sideOfPlayer(fromPgn ? &*recording.game.record : nullptr, options.forPlayer);
        if (!side.white)
            return {std::nullopt, side.error, BAD_ARGUMENTS};
        recording.camera = *side.white ? CameraView::WhiteSide : CameraView::BlackSide;
    }
    RecordingAnalysis analysed = analyseRecordedGame(recording.game, options.analysis, part);
    if (analysed.stopSignal != 0)
        return {std::nullopt, stopMessage(analysed.stopSignal, outputCheck.job.path), analysed.status};
    if (!analysed.error.empty())
        return {std::nullopt, analysed.error, analysed.status};
    recording.analysis = std::move(analysed.analysis);
    const GameRecord* record = recording.game.record ? &*recording.game.record : nullptr;
    recording.captions = options.captions.value_or(record != nullptr);
    recording.marks = options.marks.value_or(record != nullptr);
    recording.comments = recording.captions && options.comments && record != nullptr;
    recording.paced = pacedByMove(options.pace, record != nullptr);
    recording.tickRate = static_cast<float>(recording.paced ? PACED_TICK_RATE : replayTickRate(options));
    const int64_t dayOfTicks = tickAt(MAX_REPLAY_SECONDS, recording.tickRate);
    recording.timeline =
        buildTimeline(recording.game.scriptText, recording.tickRate, record,
                      // Moments of a game from a set-up count from the end of the set-up.
                      recording.paced || (record != nullptr && record->setupEntries > 0)
                          ? dayOfTicks
                          : outputCheck.job.plan.endTick.value_or(dayOfTicks),
                      stopRequested);
    if (const int signal = stopSignal(); signal != 0)
        return {std::nullopt, stopMessage(signal, outputCheck.job.path), 128 + signal};
    const bool titleCard = recording.captions && record != nullptr;
    MovePace pace = movePaceOf(options.pace);
    pace.readingRest = recording.comments;
    // A clip's title card names the moves it shows, not the game's introduction.
    const std::string_view introduction =
        recording.comments && !options.fromMove ? std::string_view(record->introduction) : std::string_view();
    RecordJobCheck check = recording.paced ? planPacedFrames(outputCheck.job, options, recording.timeline, titleCard,
                                                             pace, introduction)
                                           : planFrames(outputCheck.job, options, recording.timeline, titleCard);
    if (!check.error.empty())
        return {std::nullopt, check.error, check.status};
    recording.job = check.job;
    const bool encoded = recording.job.kind == OutputKind::Video || recording.job.kind == OutputKind::Gif;
    recording.ffmpeg = encoded ? findOnPath("ffmpeg") : "";
    if (encoded && recording.ffmpeg.empty())
        return {std::nullopt,
                "ffmpeg was not found on PATH; it encodes .mp4 and .gif output (a folder name records PNG frames)",
                FAILED};
    return {std::move(recording), {}, 0};
}
