/*
 * Entry point of the recorder. It parses the options and answers --help and --version. It then
 * sets up signal handling and prepares the recording. Finally it either splits the recording among
 * part processes when --jobs is above 1, or records it in this process and settles the exit status
 * so that a lost display cannot change it.
 */
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "assets/load_reasons.h"
#include "tools/process/stop_signals.h"
#include "tools/record/exit_status.h"
#include "tools/record/job_in_process.h"
#include "tools/record/lost_display.h"
#include "tools/record/part_processes.h"
#include "tools/record/prepare_recording.h"
#include "tools/record/split_recording.h"

int main(int argc, char** argv)
{
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const ParsedOptions parsed = parseRecordOptions(std::vector<std::string_view>(arguments.begin(), arguments.end()));
    if (!parsed.options)
        return fail(parsed.error + " (see tovarune-record --help)", BAD_ARGUMENTS);
    const RecordOptions& options = *parsed.options;
    if (options.help || options.version) {
        const std::string text = options.help ? recordUsageText() : versionLine(recordOptionTable().tool) + "\n";
        // A text longer than stdio's buffer fails in fputs, before the flush.
        const bool written = std::fputs(text.c_str(), stdout) >= 0;
        return written && std::fflush(stdout) == 0 ? 0 : fail("cannot write to standard output");
    }
    installStopSignals();
    // An encoder that died shows up as a failed write instead.
    std::signal(SIGPIPE, SIG_IGN);
    reportLoadReasonsOnStderr("tovarune-record");
    const RecordingCheck check = prepareRecording(options);
    if (!check.recording)
        return fail(check.error, check.status);
    // Each part is started with --jobs 1, so only the parent splits the recording.
    if (options.jobs > 1)
        return recordInParts(arguments, check.recording->job, options.jobs, check.recording->ffmpeg,
                             check.recording->analysis,
                             check.recording->game.record ? check.recording->game.record->opening : "");
    // isRecordingPart tells recordOneJob whether to write straight to the path the parent made.
    return settleExitStatus(recordOneJob(argv[0], options, *check.recording, isRecordingPart()));
}
