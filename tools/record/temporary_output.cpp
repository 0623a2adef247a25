#include "tools/record/temporary_output.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Set at load time, before the exit handler is registered, so it is still
// alive when the handler runs.
std::optional<std::filesystem::path> pendingTemporary;

void removePendingTemporary()
{
    std::error_code ignored;
    if (pendingTemporary)
        std::filesystem::remove_all(*pendingTemporary, ignored);
}

void removeAtExit(const std::filesystem::path& temporary)
{
    static const int registration = std::atexit(removePendingTemporary);
    (void)registration;
    pendingTemporary = temporary;
}

// Creates a fresh file or folder; false with errno set on failure.
bool createEntry(const std::filesystem::path& path, bool folder)
{
    if (folder)
        return ::mkdir(path.c_str(), 0777) == 0;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    return fd >= 0 && ::close(fd) == 0;
}

std::string cannotWrite(const std::string& path, const std::string& reason)
{
    return "cannot write " + path + ": " + reason;
}

// A folder target must not hold anything the result would replace.
std::string checkFolderTarget(const std::filesystem::path& target, const std::string& path)
{
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(target, error);
    if (!std::filesystem::exists(status))
        return {};
    if (!std::filesystem::is_directory(status))
        return cannotWrite(path, "it exists and is not a folder");
    if (!std::filesystem::is_empty(target, error))
        return cannotWrite(path, error ? error.message() : "the folder is not empty");
    return {};
}

// The file target's destination; the folder check's words for a folder.
std::optional<std::string> resolveFileTarget(const std::string& path, TemporaryOutput& output)
{
    std::error_code ignored;
    if (std::filesystem::is_directory(output.target, ignored))
        return cannotWrite(path, "it is a folder");
    tovarune::OutputTargetResult resolved = tovarune::resolveOutputTarget(path);
    if (!resolved.target)
        return resolved.error;
    output.destination = *resolved.target;
    if (output.destination.kind != tovarune::OutputTargetKind::Device)
        output.target = std::filesystem::absolute(output.destination.path).lexically_normal();
    return std::nullopt;
}

// Copies a finished file into a device or FIFO; false with errno set.
bool copyInto(const std::filesystem::path& source, const tovarune::OutputTarget& destination)
{
    const int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return false;
    const int out = tovarune::openDeviceTarget(destination);
    bool copied = out >= 0;
    char buffer[65536];
    while (copied) {
        const ssize_t count = ::read(in, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0) {
            copied = count == 0;
            break;
        }
        copied = tovarune::writeAll(out, std::string_view(buffer, static_cast<std::size_t>(count)));
    }
    int error = errno;
    if (out >= 0 && ::close(out) != 0 && copied) {
        copied = false;
        error = errno;
    }
    ::close(in);
    errno = error;
    return copied;
}

// Gives the finished temporary the mode and owner of the file it replaces.
bool keepAttributes(const std::filesystem::path& temporary, const tovarune::OutputTarget& destination)
{
    const int fd = ::open(temporary.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool kept = tovarune::keepFileAttributes(fd, destination);
    const int error = errno;
    ::close(fd);
    errno = error;
    return kept;
}

}  // namespace

TemporaryOutputResult createTemporaryOutput(const std::string& path, bool folder)
{
    TemporaryOutput output;
    output.target = std::filesystem::absolute(path).lexically_normal();
    if (!output.target.has_filename())
        output.target = output.target.parent_path();
    std::error_code ignored;
    std::string error;
    if (folder) {
        error = checkFolderTarget(output.target, path);
        // An existing folder may be reached through a symbolic link; the
        // result replaces the folder, not the link.
        if (error.empty() && std::filesystem::exists(output.target, ignored))
            output.target = std::filesystem::canonical(output.target, ignored);
    } else if (const std::optional<std::string> refusal = resolveFileTarget(path, output)) {
        error = *refusal;
    }
    if (!error.empty())
        return {std::nullopt, error};

    const bool throughDevice = output.destination.kind == tovarune::OutputTargetKind::Device;
    const std::filesystem::path where =
        throughDevice ? std::filesystem::temp_directory_path(ignored) : output.target.parent_path();
    const std::string stem = "." + output.target.filename().string() + "." + std::to_string(::getpid()) + ".";
    for (int attempt = 0; attempt < 100; ++attempt) {
        output.temporary = where / (stem + std::to_string(attempt) + ".tmp");
        if (createEntry(output.temporary, folder)) {
            removeAtExit(output.temporary);
            return {output, {}};
        }
        if (errno != EEXIST)
            break;
    }
    return {std::nullopt, cannotWrite(path, std::strerror(errno))};
}

std::string commitOutput(const TemporaryOutput& output)
{
    const bool throughDevice = output.destination.kind == tovarune::OutputTargetKind::Device;
    const bool done = throughDevice ? copyInto(output.temporary, output.destination)
                                    : keepAttributes(output.temporary, output.destination) &&
                                          std::rename(output.temporary.c_str(), output.target.c_str()) == 0;
    if (done && !throughDevice) {
        pendingTemporary.reset();
        return {};
    }
    const std::string error = done ? std::string() : cannotWrite(output.target.string(), std::strerror(errno));
    discardOutput(output);
    return error;
}

void discardOutput(const TemporaryOutput& output)
{
    std::error_code ignored;
    std::filesystem::remove_all(output.temporary, ignored);
    pendingTemporary.reset();
}
