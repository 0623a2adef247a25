/*
 * Stop signals only set a flag that the tool polls between steps; the flag is never cleared, and a
 * later signal overwrites the earlier one.
 */
#include "tools/process/stop_signals.h"

#include <csignal>

namespace {

volatile std::sig_atomic_t receivedSignal = 0;

constexpr int STOP_SIGNALS[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

void noteSignal(int signal)
{
    // The handler does nothing but store to a volatile sig_atomic_t.
    receivedSignal = signal;
}

}  // namespace

void installStopSignals()
{
    struct sigaction action = {};
    action.sa_handler = noteSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;
    for (const int signal : STOP_SIGNALS)
        sigaction(signal, &action, nullptr);
}

void removeStopSignals()
{
    for (const int signal : STOP_SIGNALS)
        std::signal(signal, SIG_DFL);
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
        // Any other number, 0 included, gets a generic phrase so that messages still read.
        return "a signal";
    }
}
