/*
 * Makes a hidden temporary file or folder for an output path, then either renames it over the
 * target or, for a device or FIFO, copies it in and deletes it. createTemporaryOutput comes first,
 * then commitOutput or discardOutput ends it. One module-wide pending path holds the latest
 * temporary for an exit handler until it is committed or discarded, so a later output replaces an
 * earlier one's cover.
 */
#include "tools/record/temporary_output.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "tools/process/temporary_folder.h"
#include "tools/record/leftover_output.h"

using tovarune::cannotWrite;

namespace {

// Set at load time, before the exit handler is registered, so it is still
// alive when the handler runs.
std::optional<std::filesystem::path> pendingTemporary;

void removePendingTemporary()
{
    if (pendingTemporary)
        tovarune::discardTemporary(*pendingTemporary);
}

void removeAtExit(const std::filesystem::path& temporary)
{
    // The static makes the handler register once, on the first call; later calls only replace the
    // pending path.
    static const int registration = std::atexit(removePendingTemporary);
    (void)registration;
    pendingTemporary = temporary;
}

// A folder target must not hold anything the result would replace.
std::string checkFolderTarget(const std::filesystem::path& target, const std::string& path)
{
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(target, error);
    // A status that cannot be read leaves the path looking absent, so it is treated as a new
    // target.
    if (!std::filesystem::exists(status))
        return {};
    if (!std::filesystem::is_directory(status))
        return cannotWrite(path, "it exists and is not a folder");
    // When is_empty fails it returns false, so the failure's own message is reported instead of
    // "not empty".
    if (!std::filesystem::is_empty(target, error))
        return cannotWrite(path, error ? error.message() : "the folder is not empty");
    return {};
}

// The file target's destination; the folder check's words for a folder.
std::optional<std::string> resolveFileTarget(const std::string& path, TemporaryOutput& output)
{
    std::error_code ignored;
    // An existing folder is refused before the target is resolved.
    if (std::filesystem::is_directory(output.target, ignored))
        return cannotWrite(path, "it is a folder");
    tovarune::OutputTargetResult resolved = tovarune::resolveOutputTarget(path);
    if (!resolved.target)
        return resolved.error;
    output.destination = *resolved.target;
    // Absolute: the recording is copied in after the viewer has entered its data folder.
    output.destination.path = std::filesystem::absolute(output.destination.path);
    // For anything but a device the temporary is named after, and placed beside, the resolved
    // destination rather than the path as typed.
    if (output.destination.kind != tovarune::OutputTargetKind::Device)
        output.target = output.destination.path.lexically_normal();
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
        // A read interrupted by a signal is retried; any other failure or the end of the file
        // stops the loop.
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0) {
            copied = count == 0;
            break;
        }
        copied = tovarune::writeAll(out, std::string_view(buffer, static_cast<std::size_t>(count)));
    }
    // errno is kept from the copy so the closes cannot overwrite it; a failed close of the device
    // only counts when the copy itself had succeeded.
    int error = errno;
    if (out >= 0 && ::close(out) != 0 && copied) {
        copied = false;
        error = errno;
    }
    ::close(in);
    errno = error;
    return copied;
}

}  // namespace

TemporaryOutputResult createTemporaryOutput(const std::string& path, bool folder)
{
    TemporaryOutput output;
    // A path such as "out/" normalises to ".../out/", which has an empty filename, so its parent
    // ".../out" is used as the target.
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
    std::filesystem::path where = output.target.parent_path();
    // A hidden file cannot sit beside a device, so it is made in the temporary folder instead.
    if (throughDevice) {
        const TemporaryFolder folderForDevice = temporaryFolder();
        if (!folderForDevice.path)
            return {std::nullopt, cannotWrite(path, folderForDevice.error)};
        where = *folderForDevice.path;
    }
    removeLeftoverOutput(where, output.target.filename().string());
    const std::optional<tovarune::HiddenTemporary> temporary =
        tovarune::createHiddenTemporary(where, output.target.filename().string(), folder);
    if (temporary) {
        // Only the path is kept: the descriptor is closed and later writers open the temporary by
        // name.
        if (temporary->fd >= 0)
            ::close(temporary->fd);
        output.temporary = temporary->path;
        removeAtExit(output.temporary);
        return {output, {}};
    }
    return {std::nullopt, cannotWrite(path, std::strerror(errno))};
}

std::string commitOutput(const TemporaryOutput& output)
{
    const bool throughDevice = output.destination.kind == tovarune::OutputTargetKind::Device;
    const bool done = throughDevice ? copyInto(output.temporary, output.destination)
                                    : tovarune::commitTemporary(output.temporary, output.target, output.destination);
    // A device copy leaves its temporary behind, so it falls through to be discarded even on
    // success, with an empty error.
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
    tovarune::discardTemporary(output.temporary);
    pendingTemporary.reset();
}
