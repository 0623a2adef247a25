#include "tools/process/held_output.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace {

int heldFile = -1;  // -1 while nothing is held
int savedStdout = -1;

void putBack()
{
    std::fflush(stdout);
    dup2(savedStdout, STDOUT_FILENO);
    close(savedStdout);
    if (heldFile >= 0)
        close(heldFile);
    savedStdout = heldFile = -1;
}

void showHeldOnExit()
{
    if (heldFile < 0)
        return;
    std::fflush(stdout);
    char buffer[4096];
    ssize_t got = 0;
    for (off_t at = 0; (got = pread(heldFile, buffer, sizeof buffer, at)) > 0; at += got)
        if (write(STDERR_FILENO, buffer, static_cast<std::size_t>(got)) != got)
            break;
    putBack();
}

}  // namespace

void holdStdout(bool shown)
{
    static const bool registered = std::atexit(showHeldOnExit) == 0;
    if (savedStdout >= 0)
        return;
    std::fflush(stdout);
    if (shown) {
        savedStdout = dup(STDOUT_FILENO);
        dup2(STDERR_FILENO, STDOUT_FILENO);
        return;
    }
    // Held in memory: a full or read-only /tmp must not put the chatter on
    // standard output, nor must a hold that cannot be made.
    heldFile = registered ? memfd_create("held output", MFD_CLOEXEC) : -1;
    savedStdout = dup(STDOUT_FILENO);
    dup2(heldFile >= 0 ? heldFile : STDERR_FILENO, STDOUT_FILENO);
}

void releaseStdout()
{
    if (savedStdout >= 0)
        putBack();
}
