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

}  // namespace

TemporaryOutputResult createTemporaryOutput(const std::string& path, bool folder)
{
    TemporaryOutput output;
    output.target = std::filesystem::absolute(path).lexically_normal();
    if (!output.target.has_filename())
        output.target = output.target.parent_path();
    std::error_code ignored;
    std::string error;
    if (folder)
        error = checkFolderTarget(output.target, path);
    else if (std::filesystem::is_directory(output.target, ignored))
        error = cannotWrite(path, "it is a folder");
    if (!error.empty())
        return {std::nullopt, error};

    const std::string stem = "." + output.target.filename().string() + "." + std::to_string(::getpid()) + ".";
    for (int attempt = 0; attempt < 100; ++attempt) {
        output.temporary = output.target.parent_path() / (stem + std::to_string(attempt) + ".tmp");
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
    if (std::rename(output.temporary.c_str(), output.target.c_str()) == 0) {
        pendingTemporary.reset();
        return {};
    }
    const std::string error = cannotWrite(output.target.string(), std::strerror(errno));
    discardOutput(output);
    return error;
}

void discardOutput(const TemporaryOutput& output)
{
    std::error_code ignored;
    std::filesystem::remove_all(output.temporary, ignored);
    pendingTemporary.reset();
}
