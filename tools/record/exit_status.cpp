/*
 * Turns a recording's outcome into an exit status. A stop or an error first discards the temporary
 * output, a stop returns 128 plus the signal, and only a clean outcome is committed and has its
 * path printed.
 */
#include "tools/record/exit_status.h"

#include <cstdio>

#include "tools/process/stop_signals.h"

int fail(const std::string& message, int status)
{
    std::fprintf(stderr, "tovarune-record: %s\n", message.c_str());
    return status;
}

std::string stopMessage(int signal, const std::filesystem::path& target)
{
    return std::string("stopped by ") + stopSignalName(signal) + "; nothing written to " + target.string();
}

int stopped(int signal, const std::filesystem::path& target)
{
    fail(stopMessage(signal, target));
    // The shell's convention for a death by signal, so SIGINT (2) gives 130.
    return 128 + signal;
}

int finishOutput(const TemporaryOutput& output, const RecordOutcome& outcome)
{
    if (outcome.stopSignal != 0 || !outcome.error.empty())
        discardOutput(output);
    if (outcome.stopSignal != 0)
        return stopped(outcome.stopSignal, output.target);
    if (!outcome.error.empty())
        return fail(outcome.error);
    const std::string error = commitOutput(output);
    if (!error.empty())
        return fail(error);
    std::printf("%s\n", output.target.c_str());
    // The printed path is the tool's result, so a failed flush of standard output counts as a
    // failure.
    return std::fflush(stdout) == 0 ? 0 : fail("cannot write to standard output");
}
