/*
 * Notes the number of the latest SIGINT or SIGTERM in a flag that stopSignal reads back, and
 * ignores SIGPIPE so a reader that died shows up as a failed write.
 */
#include "tools/record/stop_signals.h"

#include <csignal>

namespace {

volatile std::sig_atomic_t receivedSignal = 0;

void noteSignal(int signal)
{
    receivedSignal = signal;
}

}  // namespace

void installStopSignals()
{
    struct sigaction action = {};
    action.sa_handler = noteSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    std::signal(SIGPIPE, SIG_IGN);
}

int stopSignal()
{
    return receivedSignal;
}
