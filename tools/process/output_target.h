#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <sys/types.h>

namespace tovarune {

// How a tool's output reaches the name the user gave: a regular file is
// replaced whole through a temporary file renamed over it, while a device or
// FIFO is written in place, as a shell redirection would, since replacing it
// would turn it into a plain file.
enum class OutputTargetKind {
    NewFile,       // nothing there yet
    ExistingFile,  // a regular file, replaced keeping its mode and owner
    Device,        // a character or block device, or a FIFO
};

struct OutputTarget {
    std::filesystem::path path;  // where the bytes go, symbolic links followed
    OutputTargetKind kind = OutputTargetKind::NewFile;
    mode_t mode = 0;             // of an existing file
    uid_t owner = 0;
    gid_t group = 0;
};

struct OutputTargetResult {
    std::optional<OutputTarget> target;
    std::string error;  // "cannot write PATH: reason"
};

// "cannot write PATH: reason", as every tool says it.
std::string cannotWrite(const std::string& path, const std::string& reason);

// Where output named `path` goes. A folder, a socket or a name ending in a
// slash is refused.
OutputTargetResult resolveOutputTarget(const std::string& path);

// Gives the file that is about to replace an existing one the same mode and,
// where permitted, owner; false with errno set when the mode cannot be set.
bool keepFileAttributes(int fd, const OutputTarget& target);

// Opens a device or FIFO target for writing; -1 with errno set on failure.
// A FIFO waits for its reader, as a shell redirection does; a signal caught
// meanwhile ends the wait with EINTR.
int openDeviceTarget(const OutputTarget& target);

// A complete output is made under a hidden name beside where it goes and
// renamed into place, so the target is either the whole result or untouched.
struct HiddenTemporary {
    std::filesystem::path path;
    int fd = -1;  // a file's, open for writing; -1 for a folder
};

// Bytes left free in a hidden name for a suffix its user adds to name more
// temporaries after it.
inline constexpr std::size_t HIDDEN_NAME_SUFFIX_ROOM = 8;

// Creates a fresh ".NAME.PID.N.tmp" in `folder` for output that will be
// called NAME, NAME shortened when the whole would be too long a name: a
// file, or a folder when `asFolder`. O_EXCL keeps two writers apart.
// Nothing, with errno set, when it cannot be made.
std::optional<HiddenTemporary> createHiddenTemporary(const std::filesystem::path& folder, const std::string& name,
                                                     bool asFolder);

// Puts a finished, closed temporary at `destination`, first giving it the
// mode and owner of the file it replaces and flushing it to disk; false
// with errno set, the temporary then still there.
bool commitTemporary(const std::filesystem::path& temporary, const std::filesystem::path& destination,
                     const OutputTarget& target);

// Removes a temporary file or folder and what it holds.
void discardTemporary(const std::filesystem::path& temporary);

// Writes all of `content`, retrying short writes; false with errno set.
bool writeAll(int fd, std::string_view content);

}  // namespace tovarune
