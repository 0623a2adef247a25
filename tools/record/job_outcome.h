#pragma once

#include <string>

// How a recording ended: stopped by a signal, failed (the message), or
// complete when neither.
struct RecordOutcome {
    int stopSignal = 0;
    std::string error;
};
