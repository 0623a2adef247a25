/*
 * Wraps an input file in a glibc cookie stream whose reads check for a stop signal first, and
 * whose close leaves standard input open.
 */
#include "tools/pgn/stoppable_input.h"

#include <cerrno>

#include <unistd.h>

#include "tools/process/stop_signals.h"

namespace tovarune {

namespace {

ssize_t readUnlessStopped(void* cookie, char* buffer, std::size_t size)
{
    if (stopSignal() != 0) {
        errno = EINTR;
        return -1;
    }
    return ::read(::fileno(static_cast<std::FILE*>(cookie)), buffer, size);
}

int closeInput(void* cookie)
{
    auto* file = static_cast<std::FILE*>(cookie);
    return file == stdin ? 0 : std::fclose(file);
}

}  // namespace

std::FILE* stoppableInput(std::FILE* file)
{
    const cookie_io_functions_t functions = {readUnlessStopped, nullptr, nullptr, closeInput};
    std::FILE* stream = ::fopencookie(file, "rb", functions);
    // On failure the file is closed anyway, unless it is standard input, so the caller is left
    // owning nothing either way.
    if (stream == nullptr)
        closeInput(file);
    return stream;
}

}  // namespace tovarune
