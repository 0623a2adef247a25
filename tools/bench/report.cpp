/*
 * Judges the bench results against two goals and writes them as a table and as one line for
 * scripts. The frame goal compares the median full frame with the median clear-and-swap floor. The
 * start-up goal compares start-up with a bare window's start-up plus the raw parse and decode
 * time. Wherever a ratio's divisor is not positive, the table and the line print 0 for it.
 */
#include "tools/bench/report.h"

#include <cstdarg>

#include "scene/model_files.h"

namespace {

const char* verdict(bool met)
{
    return met ? "met" : "NOT MET";
}

double rawLoadMs(const BenchResults& r)
{
    return r.rawLoad.parseMs + r.rawLoad.decodeMs;
}

// For example, a 150 ms window plus a 90 ms raw load makes an allowance of 240 ms, so with
// STARTUP_GOAL 2 start-up passes at up to 480 ms.
double startupAllowanceMs(const BenchResults& r)
{
    return r.bareWindowMs + rawLoadMs(r);
}

// printf onto the end of a string of whatever length the figures need.
__attribute__((format(printf, 2, 3))) void append(std::string& text, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    va_list again;
    va_copy(again, arguments);
    // This first vsnprintf only measures the length. It uses up its va_list, which is why the
    // second call needs the copy.
    const int length = std::vsnprintf(nullptr, 0, format, arguments);
    va_end(arguments);
    if (length > 0) {
        const std::size_t at = text.size();
        // One extra byte holds the terminator that vsnprintf writes; the resize after the call
        // trims it off.
        text.resize(at + static_cast<std::size_t>(length) + 1);
        std::vsnprintf(text.data() + at, static_cast<std::size_t>(length) + 1, format, again);
        text.resize(at + static_cast<std::size_t>(length));
    }
    va_end(again);
}

}  // namespace

bool frameGoalMet(const BenchResults& r)
{
    // A floor that is not positive fails the goal instead of passing. A floor of 0.8 ms allows
    // frames of up to 24 ms.
    return r.floorMs > 0 && r.frameMs <= FRAME_GOAL * r.floorMs;
}

bool startupGoalMet(const BenchResults& r)
{
    return startupAllowanceMs(r) > 0 && r.startupMs <= STARTUP_GOAL * startupAllowanceMs(r);
}

void printReport(const BenchResults& r, std::FILE* out)
{
    std::fprintf(out, "tovarune-bench: %s\n\n", r.renderer.c_str());
    std::fprintf(out, "Frame, %dx%d, median of %d\n", r.width, r.height, r.frames);
    std::fprintf(out, "  full frame (renderFrame, swap, glFinish)  %8.2f ms  %6.1f x floor   goal <= %.0f x: %s\n",
                 r.frameMs, r.floorMs > 0 ? r.frameMs / r.floorMs : 0, FRAME_GOAL, verdict(frameGoalMet(r)));
    std::fprintf(out, "  floor (clear, swap, glFinish)             %8.2f ms\n", r.floorMs);

    double passesMs = 0;
    for (double ms : r.passMs)
        passesMs += ms;
    std::fprintf(out, "\nPasses, each finished before the next (median ms, share)\n");
    // Each share is a pass's median as a percentage of the sum of all pass medians; the passes are
    // finished one by one, so the sum is not the full frame.
    for (std::size_t i = 0; i < FRAME_PASS_COUNT; ++i)
        std::fprintf(out, "  %-8s %8.2f  %5.1f%%\n", FRAME_PASSES[i].name, r.passMs[i],
                     passesMs > 0 ? 100 * r.passMs[i] / passesMs : 0);

    std::fprintf(out, "\nStart-up to first frame                     %8.1f ms  %6.1f x (window + raw load)   "
                      "goal <= %.0f x: %s\n",
                 r.startupMs, startupAllowanceMs(r) > 0 ? r.startupMs / startupAllowanceMs(r) : 0, STARTUP_GOAL,
                 verdict(startupGoalMet(r)));
    std::fprintf(out, "  bare GLUT window to first frame           %8.1f ms\n", r.bareWindowMs);
    std::fprintf(out, "  raw load: lib3ds %d models %.1f ms + DevIL %d images %.1f ms = %.1f ms\n", r.rawLoad.models,
                 r.rawLoad.parseMs, r.rawLoad.images, r.rawLoad.decodeMs, rawLoadMs(r));
    // Fewer models than files means lib3ds failed on some, so the raw-load allowance then covers
    // less work than start-up did.
    if (r.rawLoad.models < static_cast<int>(MODEL_FILE_COUNT))
        std::fprintf(out, "  WARNING: lib3ds read only %d of the %zu model files\n", r.rawLoad.models,
                     static_cast<std::size_t>(MODEL_FILE_COUNT));
    std::fprintf(out, "\n%s\n", benchLine(r).c_str());
}

std::string benchLine(const BenchResults& r)
{
    std::string line = "BENCH";
    append(line, " frame_ms=%.3f floor_ms=%.3f ratio=%.2f", r.frameMs, r.floorMs,
           r.floorMs > 0 ? r.frameMs / r.floorMs : 0);
    append(line, " startup_ms=%.1f window_ms=%.1f rawload_ms=%.1f startup_ratio=%.2f", r.startupMs, r.bareWindowMs,
           rawLoadMs(r), startupAllowanceMs(r) > 0 ? r.startupMs / startupAllowanceMs(r) : 0);
    for (std::size_t i = 0; i < FRAME_PASS_COUNT; ++i)
        append(line, " %s_ms=%.3f", FRAME_PASSES[i].name, r.passMs[i]);
    append(line, " goals_met=%d", frameGoalMet(r) && startupGoalMet(r) ? 1 : 0);
    return line;
}
