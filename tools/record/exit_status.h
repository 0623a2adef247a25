#pragma once

#include <filesystem>
#include <string>

#include "tools/record/job_outcome.h"
#include "tools/record/job_plan.h"
#include "tools/record/temporary_output.h"

// Says why on standard error and gives the exit status.
int fail(const std::string& message, int status = FAILED);

// "stopped by SIGINT; nothing written to TARGET".
std::string stopMessage(int signal, const std::filesystem::path& target);

// Says that `target` was left as it was; the exit status of a stop.
int stopped(int signal, const std::filesystem::path& target);

// A complete output is put in place and its path printed on standard output;
// anything else is discarded, leaving the target as it was. The exit status.
int finishOutput(const TemporaryOutput& output, const RecordOutcome& outcome);
