/*
 * Keeps one process-wide function pointer for load-failure reports, plus the program name used by
 * the standard-error reporter. reportLoadReasonsOnStderr sets that name before installing
 * printOnStderr.
 */
#include "assets/load_reasons.h"

#include <cstdio>

namespace {

LoadReasonReporter installedReporter = nullptr;
std::string stderrProgram;

// Console text already written on standard output comes first.
void printOnStderr(const std::string& path, const std::string& reason)
{
    std::fflush(stdout);
    std::fprintf(stderr, "%s: %s: %s\n", stderrProgram.c_str(), path.c_str(), reason.c_str());
}

}  // namespace

void setLoadReasonReporter(LoadReasonReporter reporter)
{
    installedReporter = reporter;
}

void reportLoadReason(const std::string& path, const std::string& reason)
{
    if (installedReporter != nullptr)
        installedReporter(path, reason);
}

void reportLoadReasonsOnStderr(const char* program)
{
    // The name is copied, so the caller's string need not outlive the call.
    stderrProgram = program;
    setLoadReasonReporter(printOnStderr);
}
