/*
 * Times start-up to the first finished frame, both for the viewer in this process and for a bare
 * GLUT window. The bare window can also run in a child process, whose printed figure is read back
 * through a pipe.
 */
#include "tools/bench/startup_timing.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "app/viewer_window.h"
#include "tools/bench/clocks.h"
#include "tools/bench/frame_timing.h"
#include "tools/game/tool_viewer.h"
#include "tools/process/child_process.h"

double timeViewerStartup(char* program, bool verbose)
{
    const double start = wallMs();
    const Scene& scene = startQuietViewer(program, verbose);
    timeFullFrame(scene);
    return wallMs() - start;
}

double timeBareWindowStartup(int argc, char** argv)
{
    const double start = wallMs();
    openViewerWindow(argc, argv);
    timeFloorFrame();
    return wallMs() - start;
}

double timeBareWindowInFreshProcess(const std::string& programName)
{
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0)
        return -1;
    ChildStart start;
    start.arguments = {programName, "--bare-window"};
    start.program = "/proc/self/exe";
    start.output = ends[1];
    int child = -1;
    const std::string error = spawnChild(start, child);
    // The parent closes its write end, so that the read loop meets end of file once the child's
    // side is closed.
    close(ends[1]);
    std::string text;
    char buffer[256];
    ssize_t got = 0;
    // Reads retry on EINTR and stop at end of file or any other error; nothing is read when
    // spawning failed.
    while (error.empty() && ((got = read(ends[0], buffer, sizeof buffer)) > 0 || (got < 0 && errno == EINTR)))
        if (got > 0)
            text.append(buffer, static_cast<std::size_t>(got));
    close(ends[0]);
    if (!error.empty() || !describeExit(programName, waitForChild(child)).empty())
        return -1;
    char* end = nullptr;
    const double milliseconds = std::strtod(text.c_str(), &end);
    // The figure counts only if a positive number is followed directly by a newline, as the
    // --bare-window run prints it; anything else gives -1.
    return end != text.c_str() && *end == '\n' && milliseconds > 0 ? milliseconds : -1;
}
