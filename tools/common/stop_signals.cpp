/*
 * Records a stop request from SIGINT, SIGTERM, SIGHUP or SIGQUIT so that a tool's loop can poll it
 * and end in order. installStopSignals must run first; after that the handler only stores the
 * signal's number, and stopRequested, stopSignal and stopSignalName read it.
 */
#include "tools/common/stop_signals.h"

#include <csignal>
#include <initializer_list>

namespace {

// A volatile sig_atomic_t may be written by the handler at any moment; 0 means no signal so far,
// and a later signal overwrites an earlier one.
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
    // Without SA_RESTART, a blocking call interrupted by one of these signals fails with EINTR, so
    // the loop gets a chance to see the request.
    action.sa_flags = 0;
    for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT})
        sigaction(signal, &action, nullptr);
}

int stopSignal()
{
    return receivedSignal;
}

bool stopRequested()
{
    return receivedSignal != 0;
}

const char* stopSignalName(int signal)
{
    switch (signal) {
    case SIGINT:
        return "SIGINT";
    case SIGTERM:
        return "SIGTERM";
    case SIGHUP:
        return "SIGHUP";
    case SIGQUIT:
        return "SIGQUIT";
    default:
        return "a signal";
    }
}
