/*
 * Records a job with several processes of this same program. recordInParts makes the temporary
 * output and writes the analysis file for the parts. recordPartsInto splits the expected frames
 * into ranges and runs one part per range: PNG parts write straight into the temporary folder,
 * video parts write part-k.mp4 files into a .parts folder that ffmpeg then joins. finishOutput
 * settles the temporary output with the outcome. PartsFolder removes the helper folders on every
 * return path.
 */
#include "tools/record/split_recording.h"

#include <filesystem>

#include "tools/game/opening_table.h"
#include "tools/process/stop_signals.h"
#include "tools/record/exit_status.h"
#include "tools/record/part_processes.h"
#include "tools/record/parts_analysis.h"

namespace {

// Removes a folder of parts, or the folder of the analysis handed to them,
// however the run ends.
struct PartsFolder {
    std::filesystem::path path;
    // Uses the error_code overload so a failed removal is ignored rather than thrown from a
    // destructor.
    ~PartsFolder()
    {
        std::error_code ignored;
        if (!path.empty())
            std::filesystem::remove_all(path, ignored);
    }
};

// Runs the parts into `output`'s temporary; how that ended.
RecordOutcome recordPartsInto(const TemporaryOutput& output, const std::vector<std::string>& arguments,
                              const RecordJob& job, int jobs, const std::string& ffmpeg,
                              const std::vector<std::string>& environment)
{
    const bool video = job.kind == OutputKind::Video;
    // The ranges cover fromFrame up to, but not including, fromFrame plus expectedFrames.
    const std::vector<FrameRange> ranges =
        splitFrames(job.plan.fromFrame, job.plan.fromFrame + job.expectedFrames, jobs);
    PartsFolder folder;
    // By default every part writes frames into the temporary folder. Video replaces these with one
    // file per part.
    std::vector<std::string> outputs(ranges.size(), output.temporary.string() + "/");
    std::vector<std::filesystem::path> parts;
    if (video) {
        folder.path = output.temporary.string() + ".parts";
        std::error_code error;
        if (!std::filesystem::create_directory(folder.path, error))
            return {0, "cannot write " + job.path + ": " + error.message()};
        for (std::size_t k = 0; k < ranges.size(); ++k) {
            parts.push_back(folder.path / ("part-" + std::to_string(k) + ".mp4"));
            outputs[k] = parts.back().string();
        }
    }
    // /proc/self/exe runs this same program again, with each part given its range and output.
    const PartsResult result = recordParts("/proc/self/exe", arguments, ranges, outputs, environment);
    // A stop signal is checked first and returned without a message, so the exit status reflects
    // the signal.
    if (result.stopSignal != 0)
        return {result.stopSignal, {}};
    if (!result.error.empty())
        return {0, "cannot write " + job.path + ": " + result.error};
    if (video) {
        const std::string error = joinVideoParts(ffmpeg, parts, folder.path / "parts.txt", output.temporary);
        if (!error.empty())
            return {0, "cannot write " + job.path + ": " + error};
    }
    // Checked after the join, so a signal that arrives while ffmpeg runs is still reported.
    return {stopSignal(), {}};
}

}  // namespace

int recordInParts(const std::vector<std::string>& arguments, const RecordJob& job, int jobs,
                  const std::string& ffmpeg, const std::optional<tovarune::engine::GameAnalysis>& analysis,
                  const std::string& opening)
{
    const TemporaryOutputResult created = createTemporaryOutput(job.path, job.kind != OutputKind::Video);
    if (!created.output)
        return fail(created.error);
    // Parts asked to analyse read what the recorder found (or that it found
    // nothing); the others never look.
    const PartsAnalysis parts = handAnalysisToParts(analysis, created.output->temporary);
    // Holds the analysis folder until this function returns, after the parts have read it.
    const PartsFolder handed{parts.folder};
    if (!parts.error.empty())
        return finishOutput(*created.output, {0, "cannot write " + job.path + ": " + parts.error});
    // Each part gets the opening entries plus the entry naming the analysis file.
    std::vector<std::string> environment = openingForParts(opening);
    environment.push_back(parts.environment);
    return finishOutput(*created.output, recordPartsInto(*created.output, arguments, job, jobs, ffmpeg, environment));
}
