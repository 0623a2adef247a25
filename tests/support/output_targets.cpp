/*
 * Helpers for output-target tests around device nodes, file modes, tmpfs mounts and FIFOs; the
 * FIFO pair reads on a thread of its own and later makes sure that read ends.
 */
#include "tests/support/output_targets.h"

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <chrono>

namespace fs = std::filesystem;

bool isCharacterDevice(const fs::path& path, dev_t device)
{
    struct stat status = {};
    // stat follows links, so a link to the device counts too.
    return ::stat(path.c_str(), &status) == 0 && S_ISCHR(status.st_mode) && status.st_rdev == device;
}

mode_t modeOf(const fs::path& path)
{
    struct stat status = {};
    // The mask keeps set-id and sticky bits as well as permissions.
    return ::stat(path.c_str(), &status) == 0 ? status.st_mode & 07777 : 0;
}

std::string deviceLike(const fs::path& folder, const std::string& name, unsigned major, unsigned minor)
{
    if (::mknod((folder / name).c_str(), S_IFCHR | 0666, makedev(major, minor)) == 0)
        return (folder / name).string();
    // The system node is used only when it exists and /dev is not writable by this process.
    return fs::exists("/dev/" + name) && ::access("/dev", W_OK) != 0 ? "/dev/" + name : "";
}

fs::path deviceNamed(const fs::path& folder, const std::string& name)
{
    // Any entry at folder/name, even a dangling link, is taken as the copy.
    return fs::exists(fs::symlink_status(folder / name)) ? folder / name : fs::path("/dev") / name;
}

bool mountTmpfs(const fs::path& folder, const std::string& name, unsigned long flags, const char* options)
{
    fs::create_directory(folder / name);
    return ::mount("tmpfs", (folder / name).c_str(), "tmpfs", flags, options) == 0;
}

std::future<std::string> startFifoReader(const fs::path& fifo)
{
    return std::async(std::launch::async, [fifo] {
        const int fd = ::open(fifo.c_str(), O_RDONLY);
        std::string text;
        char buffer[256];
        ssize_t count = 0;
        while (fd >= 0 && (count = ::read(fd, buffer, sizeof buffer)) > 0)
            text.append(buffer, static_cast<std::size_t>(count));
        if (fd >= 0)
            ::close(fd);
        return text;
    });
}

std::string finishFifoReader(std::future<std::string>& reader, const fs::path& fifo)
{
    while (reader.wait_for(std::chrono::milliseconds(100)) != std::future_status::ready) {
        // A non-blocking write open succeeds only while a reader has the FIFO open; it lets a
        // reader still waiting in open go on, and closing it gives that reader end of file.
        const int release = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
        if (release >= 0)
            ::close(release);
    }
    return reader.get();
}
