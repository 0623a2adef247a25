#pragma once

#include <filesystem>
#include <optional>
#include <string>

// Where output bound for a device or FIFO is made before it is copied there:
// $TMPDIR, or /tmp when it is unset or empty. A relative $TMPDIR is made
// absolute at once, since the tools later change into the data folder.
struct TemporaryFolder {
    std::optional<std::filesystem::path> path;
    std::string error;  // why $TMPDIR cannot hold a temporary
};

TemporaryFolder temporaryFolder();
