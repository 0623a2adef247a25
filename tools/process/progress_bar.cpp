/*
 * Builds the text of a one-line progress bar and redraws it on standard error when that is a
 * terminal. startProgress fixes the total and the start time, showProgress rewrites the line after
 * a carriage return and erases what is left of it, and endProgress moves past the line.
 */
#include "tools/process/progress_bar.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <unistd.h>

namespace {

constexpr int BAR_WIDTH = 30;

}  // namespace

std::string formatDuration(double seconds)
{
    // Rounded to whole seconds and clamped at zero, so 3725 s gives "1:02:05" and 245 s gives
    // "4:05".
    const auto whole = static_cast<long long>(std::max(0.0, std::round(seconds)));
    char text[48];
    if (whole >= 3600)
        std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", whole / 3600, whole / 60 % 60, whole % 60);
    else
        std::snprintf(text, sizeof text, "%lld:%02lld", whole / 60, whole % 60);
    return text;
}

std::string formatProgress(int64_t done, int64_t total, double elapsedSeconds, const std::string& unit)
{
    // A done count beyond the total raises the total, so the bar never overfills. For example, 10
    // of 40 done after 20 s fills 10*30/40 = 7 cells and projects 20/10*30 = 60 s, shown as "1:00"
    // left.
    total = std::max(total, done);
    // A total of 0 shows a full bar; no steps done yet shows "?" as the time left.
    const int filled = total > 0 ? static_cast<int>(done * BAR_WIDTH / total) : BAR_WIDTH;
    const std::string remaining =
        done > 0 ? formatDuration(elapsedSeconds / static_cast<double>(done) * static_cast<double>(total - done))
                 : "?";
    return "[" + std::string(filled, '#') + std::string(BAR_WIDTH - filled, '.') + "] " + std::to_string(done) +
           "/" + std::to_string(total) + " " + unit + ", " + formatDuration(elapsedSeconds) + " elapsed, " + remaining +
           " left";
}

ProgressBar startProgress(int64_t total, const std::string& unit)
{
    return {total > 0 && ::isatty(STDERR_FILENO) == 1, total, unit, std::chrono::steady_clock::now()};
}

void showProgress(const ProgressBar& bar, int64_t done)
{
    if (!bar.shown)
        return;
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - bar.started;
    std::fprintf(stderr, "\r%s\033[K", formatProgress(done, bar.total, elapsed.count(), bar.unit).c_str());
    std::fflush(stderr);
}

void endProgress(const ProgressBar& bar)
{
    if (bar.shown)
        std::fputc('\n', stderr);
}
