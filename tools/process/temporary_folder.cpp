/*
 * Takes TMPDIR, or /tmp when it is unset or empty, makes it absolute and normalized, and accepts
 * it only if it names an existing directory; otherwise it returns an error that quotes the value
 * given.
 */
#include "tools/process/temporary_folder.h"

#include <cstdlib>

TemporaryFolder temporaryFolder()
{
    const char* variable = std::getenv("TMPDIR");
    const std::string given = variable != nullptr && *variable != '\0' ? variable : "/tmp";
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::absolute(given, error).lexically_normal();
    if (!error && std::filesystem::is_directory(folder, error))
        return {folder, {}};
    const std::string reason = error ? error.message() : "it is not a folder";
    return {std::nullopt, "the temporary folder " + given + " (TMPDIR) cannot be used: " + reason};
}
