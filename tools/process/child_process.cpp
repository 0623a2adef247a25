/*
 * Starts programs as child processes, each in its own process group, with an environment merged
 * from the parent's, an optional working folder and redirected standard streams. spawnChild uses
 * posix_spawn, or fork and execve when the child must end with its parent; on that path, a failed
 * exec's errno comes back over a close-on-exec pipe. startGroupGuard forks a helper that joins a
 * group and kills it once the parent dies, while waitForChild and describeExit reap a child and
 * word its exit.
 */
#include "tools/process/child_process.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fstream>

#include <fcntl.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// Inherited entries are kept in order unless an added assignment has the same name; the added ones
// follow, so an added PATH replaces the inherited one.
std::vector<std::string> childEnvironment(const std::vector<std::string>& added)
{
    std::vector<std::string> merged;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string_view text(*entry);
        const std::string_view name = text.substr(0, text.find('='));
        bool replaced = false;
        for (const std::string& assignment : added)
            replaced = replaced || assignment.substr(0, assignment.find('=')) == name;
        if (!replaced)
            merged.emplace_back(text);
    }
    merged.insert(merged.end(), added.begin(), added.end());
    return merged;
}

// The pointers borrow each string's buffer, so texts must outlive them unchanged; the trailing
// null ends the list as exec expects.
std::vector<char*> pointers(const std::vector<std::string>& texts)
{
    std::vector<char*> list;
    for (const std::string& text : texts)
        list.push_back(const_cast<char*>(text.c_str()));
    list.push_back(nullptr);
    return list;
}

// In the forked child: only async-signal-safe calls until the exec. An exec
// that fails sends its errno up `report` and ends the child.
[[noreturn]] void becomeChild(const ChildStart& start, const char* program, char* const* argv, char* const* envp,
                              pid_t parent, int report)
{
    int error = 0;
    // Checking the parent after arming the death signal catches a parent that died first, whose
    // signal would never come.
    if (::prctl(PR_SET_PDEATHSIG, start.parentDeathSignal) != 0 || ::getppid() != parent)
        ::_exit(127);
    ::setpgid(0, 0);
    // Ignored dispositions and a blocked mask both survive exec, so both are reset.
    for (int signal : {SIGINT, SIGTERM, SIGPIPE})
        std::signal(signal, SIG_DFL);
    sigset_t noneBlocked;
    sigemptyset(&noneBlocked);
    ::sigprocmask(SIG_SETMASK, &noneBlocked, nullptr);
    if (!start.folder.empty() && ::chdir(start.folder.c_str()) != 0)
        error = errno;
    const int redirections[] = {start.input, start.output, start.errors};
    for (int target = 0; target < 3 && error == 0; ++target)
        if (redirections[target] >= 0 && ::dup2(redirections[target], target) < 0)
            error = errno;
    // Originals are closed only after every dup2, so one descriptor given for two streams is still
    // open for the second.
    for (int target = 0; target < 3 && error == 0; ++target)
        if (redirections[target] > 2)
            ::close(redirections[target]);
    if (error == 0) {
        ::execve(program, argv, envp);
        error = errno;
    }
    // The errno goes up the pipe, retried on EINTR; exit 127 follows either way.
    while (::write(report, &error, sizeof error) < 0 && errno == EINTR) {
    }
    ::_exit(127);
}

// Why `program` did not start: for a file that is there but whose "#!"
// interpreter is not, the interpreter is named, as the system's own
// message names the script.
std::string cannotStart(const std::string& name, const std::string& program, int error)
{
    const std::string opening = "cannot start " + name + ": ";
    // ENOENT for a file that exists means its interpreter was not found.
    if (error != ENOENT || ::access(program.c_str(), F_OK) != 0)
        return opening + std::strerror(error);
    std::ifstream file(program, std::ios::binary);
    char line[256] = {};
    file.getline(line, sizeof line);
    const std::string_view text(line);
    // Skips blanks after "#!": "#! /bin/sh -e" names "/bin/sh".
    const std::size_t start = text.find_first_not_of(" \t", 2);
    if (!text.starts_with("#!") || start == std::string_view::npos)
        return opening + std::strerror(error);
    const std::size_t end = text.find_first_of(" \t\r", start);
    return opening + "its interpreter " + std::string(text.substr(start, end - start)) + " is missing";
}

// Started by fork and exec rather than posix_spawn, which cannot ask for a
// signal at the parent's death before the program runs.
std::string forkChild(const ChildStart& start, const char* program, char* const* argv, char* const* envp, int& pid)
{
    int report[2];
    // Close-on-exec makes a successful exec close the write end, so the parent then reads end of
    // file.
    if (::pipe2(report, O_CLOEXEC) != 0)
        return cannotStart(start.arguments[0], program, errno);
    const pid_t parent = ::getpid();
    pid = ::fork();
    if (pid == 0)
        becomeChild(start, program, argv, envp, parent, report[1]);
    int error = pid < 0 ? errno : 0;
    ::close(report[1]);
    // The pipe closes unread at a successful exec.
    ssize_t got = 0;
    while (pid > 0 && (got = ::read(report[0], &error, sizeof error)) < 0 && errno == EINTR) {
    }
    ::close(report[0]);
    // A whole errno means the child exits after a failed exec; it is reaped and pid is set to -1.
    if (pid > 0 && got == static_cast<ssize_t>(sizeof error)) {
        waitForChild(pid);
        pid = -1;
    } else if (pid > 0) {
        // Anything less than a whole errno counts as started.
        error = 0;
    }
    return error == 0 ? std::string() : cannotStart(start.arguments[0], program, error);
}

// In the forked guard: only async-signal-safe calls. The signal at the
// parent's death is blocked and waited for, so it cannot be missed.
[[noreturn]] void becomeGuard(int group, pid_t parent, const sigset_t& wake, int openFiles)
{
    ::sigprocmask(SIG_BLOCK, &wake, nullptr);
    for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGPIPE})
        std::signal(signal, SIG_DFL);
    // A guard that cannot join the group has nothing to kill, so it exits.
    if (::setpgid(0, group) != 0)
        ::_exit(0);
    // A kernel before 5.9 has no close_range.
    if (::close_range(0, ~0U, 0) != 0)
        for (int fd = 0; fd < openFiles; ++fd)
            ::close(fd);
    // If arming fails or the parent is already gone, the group is killed at once; otherwise the
    // kill comes after SIGUSR1. kill(0) reaches the guard too.
    if (::prctl(PR_SET_PDEATHSIG, SIGUSR1) == 0 && ::getppid() == parent)
        while (::sigwaitinfo(&wake, nullptr) < 0 && errno == EINTR) {
        }
    ::kill(0, SIGKILL);
    ::_exit(0);
}

}  // namespace

// Neither execve nor posix_spawn searches PATH, so program, or arguments[0] when program is empty,
// must name the file; arguments must not be empty.
std::string spawnChild(const ChildStart& start, int& pid)
{
    std::vector<char*> argv = pointers(start.arguments);
    const std::vector<std::string> environment = childEnvironment(start.environment);
    std::vector<char*> envp = pointers(environment);
    const std::string& program = start.program.empty() ? start.arguments[0] : start.program;
    if (start.endWithParent)
        return forkChild(start, program.c_str(), argv.data(), envp.data(), pid);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!start.folder.empty())
        posix_spawn_file_actions_addchdir_np(&actions, start.folder.c_str());
    const int redirections[] = {start.input, start.output, start.errors};
    for (int target = 0; target < 3; ++target)
        if (redirections[target] >= 0)
            posix_spawn_file_actions_adddup2(&actions, redirections[target], target);
    // Closing after the dup2 actions, as in becomeChild, keeps a descriptor shared by two streams
    // open for both.
    for (int target = 0; target < 3; ++target)
        if (redirections[target] > 2)
            posix_spawn_file_actions_addclose(&actions, redirections[target]);

    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    // The child starts with these signals at their defaults, nothing blocked, in a new group whose
    // id is its own pid.
    for (int signal : {SIGINT, SIGTERM, SIGPIPE})
        sigaddset(&defaults, signal);
    sigset_t noneBlocked;
    sigemptyset(&noneBlocked);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setsigmask(&attributes, &noneBlocked);
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETPGROUP);

    // posix_spawn returns its error rather than setting errno.
    const int error = posix_spawn(&pid, program.c_str(), &actions, &attributes, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    return error == 0 ? std::string() : cannotStart(start.arguments[0], program, error);
}

// Returns the guard's pid, or -1 when fork fails. The descriptor limit is read before forking; an
// unknown or very large limit caps the guard's close loop at 65536.
int startGroupGuard(int group)
{
    sigset_t wake;
    sigemptyset(&wake);
    sigaddset(&wake, SIGUSR1);
    const pid_t parent = ::getpid();
    const long openMax = ::sysconf(_SC_OPEN_MAX);
    const int openFiles = openMax > 0 && openMax < 65536 ? static_cast<int>(openMax) : 65536;
    const pid_t guard = ::fork();
    if (guard == 0)
        becomeGuard(group, parent, wake, openFiles);
    return guard;
}

// Retries on EINTR; returns the raw wait status, or -1 on any other failure.
int waitForChild(int pid)
{
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0)
        if (errno != EINTR)
            return -1;
    return status;
}

std::string describeExit(const std::string& name, int status)
{
    // A status of -1 gives just "name failed"; an exit with code 3 gives "name failed with exit
    // status 3".
    if (status >= 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0)
        return {};
    if (status >= 0 && WIFSIGNALED(status))
        return name + " was ended by signal " + std::to_string(WTERMSIG(status));
    return name + " failed" + (status >= 0 ? " with exit status " + std::to_string(WEXITSTATUS(status)) : "");
}
