/*
 * Opens a path only when it names a regular file, and reads it whole under a byte limit, giving a
 * readable reason for each refusal. readFileBytes goes through openRegularFile. That function
 * opens the path without blocking, checks its type with fstat on the open descriptor, then clears
 * O_NONBLOCK and wraps the descriptor in a stdio stream. The reason strings come from the helpers
 * above the public functions.
 */
#include "assets/file_bytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

std::string notRegularReason(mode_t mode)
{
    if (S_ISDIR(mode))
        return "is a directory, not a regular file";
    if (S_ISFIFO(mode))
        return "is a FIFO, not a regular file";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "is a device, not a regular file";
    return "is not a regular file";
}

std::string openFailureReason(int error)
{
    return error == ENOENT ? "file not found" : std::string("cannot be opened: ") + std::strerror(error);
}

std::string pastLimit(std::size_t maxBytes)
{
    return "over the limit of " + std::to_string(maxBytes) + " bytes";
}

}  // namespace

FILE* openRegularFile(const std::string& path, const char* mode, std::string& reason)
{
    // O_NONBLOCK keeps open from waiting on a FIFO with no writer, and the type is checked on this
    // same descriptor afterwards, so the check and the read concern one file.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        reason = openFailureReason(errno);
        return nullptr;
    }
    struct stat status = {};
    // When fstat itself fails, status stays zeroed, so notRegularReason falls through to its last,
    // generic reason.
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        reason = notRegularReason(status.st_mode);
        ::close(fd);
        return nullptr;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    FILE* file = ::fdopen(fd, mode);
    if (file == nullptr) {
        reason = openFailureReason(errno);
        ::close(fd);
    }
    return file;
}

bool readFileBytes(const std::string& path, std::size_t maxBytes, std::vector<unsigned char>& bytes,
                   std::string& reason)
{
    FILE* file = openRegularFile(path, "rb", reason);
    if (file == nullptr)
        return false;
    bytes.clear();
    struct stat status = {};
    // If fstat fails here the size check is skipped and st_size stays 0, so only the limit in the
    // read loop applies.
    if (::fstat(::fileno(file), &status) == 0 && static_cast<unsigned long long>(status.st_size) > maxBytes) {
        std::fclose(file);
        reason = "is " + std::to_string(status.st_size) + " bytes, " + pastLimit(maxBytes);
        return false;
    }
    bytes.reserve(static_cast<std::size_t>(status.st_size));
    // The file may grow while it is read: the limit holds for what is read.
    unsigned char chunk[65536];
    std::size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
        // The check comes before appending, so bytes never exceeds maxBytes; with a limit of
        // 100000, a first chunk of 65536 passes and a second brings 131072 and fails.
        if (bytes.size() + got > maxBytes) {
            std::fclose(file);
            reason = "grew " + pastLimit(maxBytes) + " while being read";
            return false;
        }
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
    const bool failed = std::ferror(file) != 0;
    // errno is saved before fclose, which may change it.
    const int error = errno;
    std::fclose(file);
    if (failed)
        reason = std::string("cannot be read: ") + std::strerror(error);
    return !failed;
}
