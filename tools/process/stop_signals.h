#pragma once

// SIGINT, SIGTERM, SIGHUP (a closed terminal) and SIGQUIT only note that the
// tool should stop; it checks in each long loop and cleans up itself.
// Handlers are installed without SA_RESTART so a blocked read or write (an
// encoder's pipe, a slow input) returns EINTR.
void installStopSignals();

// The signals' default actions again, for a tool that needed the handlers
// only for a while (a window is closed as windows are).
void removeStopSignals();

// The signal that asked for a stop, or 0.
int stopSignal();

// Whether a stop signal has come: what a long replay run asks between ticks.
bool stopRequested();

// "SIGINT" and the like, for messages.
const char* stopSignalName(int signal);
