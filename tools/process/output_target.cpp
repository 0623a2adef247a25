#include "tools/process/output_target.h"

#include <cerrno>
#include <cstdio>
#include <climits>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tovarune {

namespace {

// The name a chain of symbolic links ends at, which need not exist yet: a
// link to a missing file makes that file, as a redirection would.
std::optional<std::filesystem::path> followLinks(std::filesystem::path path)
{
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code error;
        if (!std::filesystem::is_symlink(std::filesystem::symlink_status(path, error)))
            return path;
        const std::filesystem::path link = std::filesystem::read_symlink(path, error);
        if (error)
            return std::nullopt;
        path = link.is_absolute() ? link : path.parent_path() / link;
    }
    errno = ELOOP;
    return std::nullopt;
}

}  // namespace

std::string cannotWrite(const std::string& path, const std::string& reason)
{
    return "cannot write " + path + ": " + reason;
}

OutputTargetResult resolveOutputTarget(const std::string& path)
{
    std::filesystem::path name(path);
    if (!name.has_filename())
        return {std::nullopt, cannotWrite(path, "not a file name")};
    OutputTarget target;
    struct stat status = {};
    if (::stat(path.c_str(), &status) != 0) {
        if (errno != ENOENT)
            return {std::nullopt, cannotWrite(path, std::strerror(errno))};
        const std::optional<std::filesystem::path> end = followLinks(name);
        if (!end)
            return {std::nullopt, cannotWrite(path, std::strerror(errno))};
        target.path = *end;
        return {target, {}};
    }
    if (S_ISDIR(status.st_mode))
        return {std::nullopt, cannotWrite(path, std::strerror(EISDIR))};
    if (S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode) || S_ISFIFO(status.st_mode)) {
        // Written through the name given: /dev/stdout and its kin are links
        // that only the kernel can follow.
        target.path = name;
        target.kind = OutputTargetKind::Device;
        return {target, {}};
    }
    if (!S_ISREG(status.st_mode))
        return {std::nullopt, cannotWrite(path, "not a file, a device or a FIFO")};
    std::error_code error;
    target.path = std::filesystem::canonical(name, error);
    if (error)
        return {std::nullopt, cannotWrite(path, error.message())};
    target.kind = OutputTargetKind::ExistingFile;
    target.mode = status.st_mode & 07777;
    target.owner = status.st_uid;
    target.group = status.st_gid;
    return {target, {}};
}

bool keepFileAttributes(int fd, const OutputTarget& target)
{
    if (target.kind != OutputTargetKind::ExistingFile)
        return true;
    // Another user's file keeps its owner when we may give it back; when we
    // may not, the replacement is ours, as any new file would be.
    if (::fchown(fd, target.owner, target.group) != 0 && errno != EPERM)
        return false;
    return ::fchmod(fd, target.mode) == 0;
}

int openDeviceTarget(const OutputTarget& target)
{
    return ::open(target.path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
}

std::optional<HiddenTemporary> createHiddenTemporary(const std::filesystem::path& folder, const std::string& name,
                                                     bool asFolder)
{
    // The name is cut to fit where the output's own name fits: a folder
    // name holds 255 bytes, and the process and attempt keep it unique.
    const std::string process = "." + std::to_string(::getpid()) + ".";
    const std::size_t room = NAME_MAX - HIDDEN_NAME_SUFFIX_ROOM - std::string_view(".99.tmp").size() - process.size();
    const std::string stem = "." + name.substr(0, room) + process;
    for (int attempt = 0; attempt < 100; ++attempt) {
        HiddenTemporary temporary{folder / (stem + std::to_string(attempt) + ".tmp"), -1};
        const bool created = asFolder ? ::mkdir(temporary.path.c_str(), 0777) == 0
                                      : (temporary.fd = ::open(temporary.path.c_str(),
                                                               O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666)) >= 0;
        if (created)
            return temporary;
        if (errno != EEXIST)
            return std::nullopt;
    }
    return std::nullopt;
}

bool commitTemporary(const std::filesystem::path& temporary, const std::filesystem::path& destination,
                     const OutputTarget& target)
{
    const int fd = ::open(temporary.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    bool kept = keepFileAttributes(fd, target) && ::fsync(fd) == 0;
    int error = errno;
    if (::close(fd) != 0 && kept) {
        kept = false;
        error = errno;
    }
    errno = error;
    return kept && std::rename(temporary.c_str(), destination.c_str()) == 0;
}

void discardTemporary(const std::filesystem::path& temporary)
{
    std::error_code ignored;
    std::filesystem::remove_all(temporary, ignored);
}

bool writeAll(int fd, std::string_view content)
{
    while (!content.empty()) {
        const ssize_t written = ::write(fd, content.data(), content.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            return false;
        if (written == 0) {
            errno = EIO;
            return false;
        }
        content.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

}  // namespace tovarune
