/*
 * Points standard output at /dev/null by duplicating descriptors, keeping a copy of the original
 * descriptor so it can be put back.
 */
#include "tools/bench/quiet_output.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

int silenceStdout()
{
    // Flushing first sends text already buffered to the real output rather than to /dev/null.
    std::fflush(stdout);
    const int saved = dup(STDOUT_FILENO);
    const int null = open("/dev/null", O_WRONLY);
    if (null >= 0) {
        dup2(null, STDOUT_FILENO);
        close(null);
    }
    return saved;
}

void restoreStdout(int saved)
{
    std::fflush(stdout);
    if (saved < 0)
        return;
    dup2(saved, STDOUT_FILENO);
    close(saved);
}
