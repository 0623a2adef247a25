#include "tools/pgn/output_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace tovarune {

namespace {

constexpr std::size_t flushSize = 64 * 1024;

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

void flushPending(OutputFile& file)
{
    if (file.error == 0 && !writeAll(file.fd, file.pending))
        file.error = errno;
    file.pending.clear();
}

std::string cannotWrite(const OutputFile& file, int error)
{
    return file.name == "-" ? "cannot write to standard output"
                            : "cannot write " + file.name + ": " + std::strerror(error);
}

}  // namespace

std::string openOutputFile(const std::string& path, OutputFile& file)
{
    file = {};
    file.name = path;
    if (path == "-") {
        file.fd = STDOUT_FILENO;
        return {};
    }
    OutputTargetResult resolved = resolveOutputTarget(path);
    if (!resolved.target)
        return resolved.error;
    file.target = *resolved.target;
    file.fd = file.target.kind == OutputTargetKind::Device ? openDeviceTarget(file.target)
                                                           : createTemporary(file.target.path, file.temporary);
    if (file.fd < 0) {
        const int error = errno;
        file.temporary.clear();
        return cannotWrite(file, error);
    }
    return {};
}

void writeOutput(OutputFile& file, std::string_view text)
{
    file.pending += text;
    if (file.pending.size() >= flushSize)
        flushPending(file);
}

std::string commitOutputFile(OutputFile& file)
{
    flushPending(file);
    if (file.error == 0 && !file.temporary.empty() && (!keepFileAttributes(file.fd, file.target) || ::fsync(file.fd) != 0))
        file.error = errno;
    if (file.fd != STDOUT_FILENO && ::close(file.fd) != 0 && file.error == 0)
        file.error = errno;
    file.fd = -1;
    if (file.error == 0 && !file.temporary.empty() && std::rename(file.temporary.c_str(), file.target.path.c_str()) != 0)
        file.error = errno;
    const int error = file.error;
    if (error != 0) {
        discardOutputFile(file);
        return cannotWrite(file, error);
    }
    file.temporary.clear();
    return {};
}

void discardOutputFile(OutputFile& file)
{
    if (file.fd >= 0 && file.fd != STDOUT_FILENO)
        ::close(file.fd);
    file.fd = -1;
    if (!file.temporary.empty()) {
        std::error_code ignored;
        std::filesystem::remove(file.temporary, ignored);
        file.temporary.clear();
    }
    file.pending.clear();
}

}  // namespace tovarune
