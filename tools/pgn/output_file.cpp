#include "tools/pgn/output_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <unistd.h>

namespace tovarune {

namespace {

bool writeAll(int fd, std::string_view content)
{
    while (!content.empty()) {
        const ssize_t written = ::write(fd, content.data(), content.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        content.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// A fresh hidden name beside the target; O_EXCL keeps two writers apart.
int createTemporary(const std::filesystem::path& target, std::filesystem::path& temporary)
{
    const std::string stem = "." + target.filename().string() + "." + std::to_string(::getpid()) + ".";
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = target.parent_path() / (stem + std::to_string(attempt) + ".tmp");
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

}  // namespace

std::string writeFileAtomically(const std::string& path, std::string_view content)
{
    const std::filesystem::path target(path);
    if (!target.has_filename())
        return "cannot write " + path + ": not a file name";
    std::error_code ignored;
    if (std::filesystem::is_directory(target, ignored))
        return "cannot write " + path + ": " + std::strerror(EISDIR);

    std::filesystem::path temporary;
    const int fd = createTemporary(target, temporary);
    if (fd < 0)
        return "cannot write " + path + ": " + std::strerror(errno);

    const bool written = writeAll(fd, content) && ::fsync(fd) == 0;
    const int writeError = errno;
    if (::close(fd) != 0 || !written) {
        const int error = written ? errno : writeError;
        std::filesystem::remove(temporary, ignored);
        return "cannot write " + path + ": " + std::strerror(error);
    }
    if (std::rename(temporary.c_str(), target.c_str()) != 0) {
        const int error = errno;
        std::filesystem::remove(temporary, ignored);
        return "cannot write " + path + ": " + std::strerror(error);
    }
    return {};
}

}  // namespace tovarune
