/*
 * Starts helpers with posix_spawn, waits for them and turns a wait status into a message. The
 * child gets SIGINT, SIGTERM and SIGPIPE at their default actions, an empty signal mask and a new
 * process group whose id is its own pid.
 */
#include "tools/record/child_process.h"

#include <cerrno>
#include <csignal>
#include <cstring>

#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

std::string spawnChild(const std::vector<std::string>& arguments, int input, int& pid)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (input >= 0) {
        posix_spawn_file_actions_adddup2(&actions, input, 0);
        posix_spawn_file_actions_addclose(&actions, input);
    }

    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    for (int signal : {SIGINT, SIGTERM, SIGPIPE})
        sigaddset(&defaults, signal);
    sigset_t noneBlocked;
    sigemptyset(&noneBlocked);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setsigmask(&attributes, &noneBlocked);
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETPGROUP);

    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    // argv[0] is used as the program's path with no PATH search; the error from posix_spawn comes
    // back as its return value, not in errno.
    const int error = posix_spawn(&pid, argv[0], &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    return error == 0 ? std::string() : "cannot start " + arguments[0] + ": " + std::strerror(error);
}

int waitForChild(int pid)
{
    int status = 0;
    // Retries when a caught signal interrupts the wait, as the stop handlers installed without
    // SA_RESTART can do.
    while (::waitpid(pid, &status, 0) < 0)
        if (errno != EINTR)
            return -1;
    return status;
}

std::string describeExit(const std::string& name, int status)
{
    // A status of -1 skips the wait macros and reads "NAME failed"; a death by signal gives the
    // signal's number, for example "ffmpeg was ended by signal 15".
    if (status >= 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0)
        return {};
    if (status >= 0 && WIFSIGNALED(status))
        return name + " was ended by signal " + std::to_string(WTERMSIG(status));
    return name + " failed" + (status >= 0 ? " with exit status " + std::to_string(WEXITSTATUS(status)) : "");
}
