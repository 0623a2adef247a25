#pragma once

// SIGINT, SIGTERM, SIGHUP (a closed terminal) and SIGQUIT only note that the
// recording should stop; the recorder checks between frames and cleans up
// itself. Handlers are installed without SA_RESTART so a write blocked on the
// encoder returns EINTR. SIGPIPE is ignored: an encoder that died shows up as
// a failed write instead.
void installStopSignals();

// The signal that asked for a stop, or 0.
int stopSignal();

// "SIGINT" and the like, for messages.
const char* stopSignalName(int signal);
