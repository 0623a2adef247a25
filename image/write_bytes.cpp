#include "image/write_bytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

std::string writeFileBytes(const std::string& path, const std::vector<unsigned char>& bytes)
{
    const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (file < 0)
        return std::strerror(errno);
    struct stat status {};
    const bool regular = ::fstat(file, &status) == 0 && S_ISREG(status.st_mode);
    const unsigned char* data = bytes.data();
    std::size_t left = bytes.size();
    int error = 0;
    while (left > 0 && error == 0) {
        const ssize_t written = ::write(file, data, left);
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            error = errno;
        else if (written == 0)
            error = ENOSPC;
        else {
            data += written;
            left -= static_cast<std::size_t>(written);
        }
    }
    // Some file systems report a lack of space only when the file is closed.
    if (::close(file) != 0 && error == 0)
        error = errno;
    if (error == 0)
        return {};
    // Only a file of our own making is removed: never a device such as /dev/full.
    if (regular)
        ::unlink(path.c_str());
    return std::strerror(error);
}
