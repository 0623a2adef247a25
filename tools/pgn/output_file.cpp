/*
 * Buffers the converter's output in `pending` and writes it out once 64 KiB gather. The first
 * write error is kept, and bytes after it are dropped. commitOutputFile flushes, closes and
 * renames a temporary into place; discardOutputFile closes and removes it, so every opened output
 * must end in one of the two.
 */
#include "tools/pgn/output_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <unistd.h>

namespace tovarune {

namespace {

constexpr std::size_t flushSize = 64 * 1024;

void flushPending(OutputFile& file)
{
    if (file.error == 0 && !writeAll(file.fd, file.pending))
        file.error = errno;
    file.pending.clear();
}

std::string cannotWriteFile(const OutputFile& file, int error)
{
    return file.name == "-" ? "cannot write to standard output" : cannotWrite(file.name, std::strerror(error));
}

}  // namespace

std::string openOutputFile(const std::string& path, OutputFile& file)
{
    // Resets every field, so an OutputFile can be reused and a failed open leaves no stale
    // descriptor or temporary.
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
    if (file.target.kind == OutputTargetKind::Device) {
        file.fd = openDeviceTarget(file.target);
    } else if (const std::optional<HiddenTemporary> temporary =
                   createHiddenTemporary(file.target.path.parent_path(), file.target.path.filename().string(), false)) {
        file.fd = temporary->fd;
        file.temporary = temporary->path;
    }
    return file.fd < 0 ? cannotWriteFile(file, errno) : std::string();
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
    // Standard output is never closed; a close error counts like a write error.
    if (file.fd != STDOUT_FILENO && ::close(file.fd) != 0 && file.error == 0)
        file.error = errno;
    file.fd = -1;
    // The temporary replaces the target only when every write and the close succeeded.
    if (file.error == 0 && !file.temporary.empty() && !commitTemporary(file.temporary, file.target.path, file.target))
        file.error = errno;
    const int error = file.error;
    if (error != 0) {
        discardOutputFile(file);
        return cannotWriteFile(file, error);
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
        discardTemporary(file.temporary);
        file.temporary.clear();
    }
    file.pending.clear();
}

}  // namespace tovarune
