#include "tests/support/output_targets.h"

#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace fs = std::filesystem;

bool isCharacterDevice(const fs::path& path, dev_t device)
{
    struct stat status = {};
    return ::stat(path.c_str(), &status) == 0 && S_ISCHR(status.st_mode) && status.st_rdev == device;
}

mode_t modeOf(const fs::path& path)
{
    struct stat status = {};
    return ::stat(path.c_str(), &status) == 0 ? status.st_mode & 07777 : 0;
}

std::string deviceLike(const fs::path& folder, const std::string& name, unsigned major, unsigned minor)
{
    if (::mknod((folder / name).c_str(), S_IFCHR | 0666, makedev(major, minor)) == 0)
        return (folder / name).string();
    return fs::exists("/dev/" + name) && ::access("/dev", W_OK) != 0 ? "/dev/" + name : "";
}

fs::path deviceNamed(const fs::path& folder, const std::string& name)
{
    return fs::exists(fs::symlink_status(folder / name)) ? folder / name : fs::path("/dev") / name;
}

bool mountTmpfs(const fs::path& folder, const std::string& name, unsigned long flags, const char* options)
{
    fs::create_directory(folder / name);
    return ::mount("tmpfs", (folder / name).c_str(), "tmpfs", flags, options) == 0;
}
