#include "tools/bench/startup_timing.h"

#include <GL/glew.h>
#include <GL/freeglut.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "app/frame_capture.h"
#include "tools/common/held_output.h"
#include "tools/bench/clocks.h"
#include "tools/bench/frame_timing.h"

double timeViewerStartup(int argc, char** argv, bool verbose)
{
    holdStdout(verbose);
    const double start = wallMs();
    const Scene& scene = startInProcess(argc, argv);
    timeFullFrame(scene);
    const double elapsed = wallMs() - start;
    releaseStdout();
    return elapsed;
}

double timeBareWindowStartup(int argc, char** argv)
{
    const double start = wallMs();
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE | GLUT_DEPTH | GLUT_STENCIL);
    glutInitWindowSize(1024, 768);
    glutCreateWindow("Tovarune");
    timeFloorFrame();
    return wallMs() - start;
}

double timeBareWindowInFreshProcess(const std::string& programName)
{
    int ends[2];
    if (pipe(ends) != 0)
        return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, ends[0]);
    posix_spawn_file_actions_addclose(&actions, ends[1]);
    std::string name = programName;
    std::string option = "--bare-window";
    char* argv[] = {name.data(), option.data(), nullptr};
    pid_t child = 0;
    const int error = posix_spawn(&child, "/proc/self/exe", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(ends[1]);
    std::string text;
    char buffer[256];
    ssize_t got = 0;
    while (error == 0 && ((got = read(ends[0], buffer, sizeof buffer)) > 0 || (got < 0 && errno == EINTR)))
        if (got > 0)
            text.append(buffer, static_cast<std::size_t>(got));
    close(ends[0]);
    if (error != 0)
        return -1;
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    char* end = nullptr;
    const double milliseconds = std::strtod(text.c_str(), &end);
    return end != text.c_str() && *end == '\n' && milliseconds > 0 ? milliseconds : -1;
}
