/*
 * Starts child processes with posix_spawn and waits for them. spawnChild turns a ChildStart into
 * file actions (working folder, standard stream redirections), spawn attributes (default handling
 * for three signals, an empty signal mask, a process group of its own) and an environment that is
 * the parent's with the given assignments laid over it. waitForChild then waits on the pid, and
 * describeExit turns the status into a one-line message, empty on a clean exit.
 */
#include "tools/common/child_process.h"

#include <cerrno>
#include <csignal>
#include <cstring>

#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace {

// A parent variable is dropped when any added assignment has the same name before '='; the added
// ones follow at the end in their given order, so with HOME=a in the parent and HOME=b added, only
// HOME=b is passed.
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

// The pointers alias the strings' own buffers, so `texts` must outlive the list; the trailing null
// ends the array as posix_spawn expects.
std::vector<char*> pointers(const std::vector<std::string>& texts)
{
    std::vector<char*> list;
    for (const std::string& text : texts)
        list.push_back(const_cast<char*>(text.c_str()));
    list.push_back(nullptr);
    return list;
}

}  // namespace

std::string spawnChild(const ChildStart& start, int& pid)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!start.folder.empty())
        posix_spawn_file_actions_addchdir_np(&actions, start.folder.c_str());
    // The index is the target descriptor (0 input, 1 output, 2 errors); a negative value leaves
    // that stream inherited.
    const int redirections[] = {start.input, start.output, start.errors};
    for (int target = 0; target < 3; ++target)
        if (redirections[target] >= 0)
            posix_spawn_file_actions_adddup2(&actions, redirections[target], target);
    // File actions run in order, so the closes come after all the dups: a descriptor given for
    // both output and errors is still open for its second dup, and descriptors 0 to 2 themselves
    // are never closed.
    for (int target = 0; target < 3; ++target)
        if (redirections[target] > 2)
            posix_spawn_file_actions_addclose(&actions, redirections[target]);

    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    // An ignored SIGPIPE or SIGINT would stay ignored across exec, so these are set back to their
    // default action in the child.
    for (int signal : {SIGINT, SIGTERM, SIGPIPE})
        sigaddset(&defaults, signal);
    sigset_t noneBlocked;
    sigemptyset(&noneBlocked);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setsigmask(&attributes, &noneBlocked);
    // Process group 0 makes the child the leader of a new group, so signals sent to the tool's own
    // group do not reach it as well.
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETPGROUP);

    std::vector<char*> argv = pointers(start.arguments);
    const std::vector<std::string> environment = childEnvironment(start.environment);
    std::vector<char*> envp = pointers(environment);
    // An empty program runs arguments[0], so arguments must never be empty; posix_spawn does not
    // search PATH, so it must be a path.
    const std::string& program = start.program.empty() ? start.arguments[0] : start.program;
    // posix_spawn returns its error number instead of setting errno, which is why strerror takes
    // `error` below.
    const int error = posix_spawn(&pid, program.c_str(), &actions, &attributes, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    return error == 0 ? std::string() : "cannot start " + start.arguments[0] + ": " + std::strerror(error);
}

int waitForChild(int pid)
{
    int status = 0;
    // A wait interrupted by a signal is retried; any other failure gives -1, which describeExit
    // reports as a plain failure.
    while (::waitpid(pid, &status, 0) < 0)
        if (errno != EINTR)
            return -1;
    return status;
}

std::string describeExit(const std::string& name, int status)
{
    // A negative status means the wait itself failed, so the W macros are read only on real
    // statuses.
    if (status >= 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0)
        return {};
    if (status >= 0 && WIFSIGNALED(status))
        return name + " was ended by signal " + std::to_string(WTERMSIG(status));
    return name + " failed" + (status >= 0 ? " with exit status " + std::to_string(WEXITSTATUS(status)) : "");
}
