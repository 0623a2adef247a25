#include "tools/bench/child_run.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

std::vector<double> runInChild(const std::function<std::vector<double>()>& job)
{
    int channel[2];
    if (pipe(channel) != 0)
        return {};
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0) {
        close(channel[0]);
        close(channel[1]);
        return {};
    }
    if (child == 0) {
        close(channel[0]);
        std::vector<double> numbers;
        try {
            numbers = job();
        } catch (...) {
            // Never let the child go on as a second copy of the parent.
            _exit(1);
        }
        const auto bytes = static_cast<ssize_t>(numbers.size() * sizeof(double));
        const bool sent = write(channel[1], numbers.data(), static_cast<std::size_t>(bytes)) == bytes;
        std::fflush(nullptr);
        // No exit handlers: the window system and driver are torn down by the kernel.
        _exit(sent ? 0 : 1);
    }
    close(channel[1]);
    std::vector<double> numbers;
    double value = 0;
    while (read(channel[0], &value, sizeof value) == static_cast<ssize_t>(sizeof value))
        numbers.push_back(value);
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return {};
    return numbers;
}
