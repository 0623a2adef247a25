#pragma once

#include <chrono>
#include <cstdint>
#include <string>

// One terminal line, redrawn in place: steps done of the expected total
// ("frames", "positions": `unit`), time spent and the time still to go at the
// rate so far.
std::string formatProgress(int64_t done, int64_t total, double elapsedSeconds, const std::string& unit);

// Minutes and seconds, with hours in front when there are any: "4:05", "1:02:03".
std::string formatDuration(double seconds);

struct ProgressBar {
    bool shown = false;  // only on a terminal: a redirected log gets no carriage returns
    int64_t total = 0;
    std::string unit;
    std::chrono::steady_clock::time_point started;
};

// No bar for a total of 0.
ProgressBar startProgress(int64_t total, const std::string& unit);
void showProgress(const ProgressBar& bar, int64_t done);
void endProgress(const ProgressBar& bar);
