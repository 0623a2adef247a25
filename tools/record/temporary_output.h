#pragma once

#include <filesystem>
#include <optional>
#include <string>

// Output written under a hidden name beside its target and renamed into place
// when complete, so the target is either the whole result or untouched.
// Until it is committed or discarded, the temporary is also removed when the
// process exits, which covers start-up failures that end the process.
struct TemporaryOutput {
    std::filesystem::path target;
    std::filesystem::path temporary;
};

struct TemporaryOutputResult {
    std::optional<TemporaryOutput> output;
    std::string error;
};

// Creates the empty temporary file or folder. A folder target may exist only
// as an empty folder, which the result then replaces.
TemporaryOutputResult createTemporaryOutput(const std::string& path, bool folder);

// Renames the temporary onto the target; an error message, empty on success.
std::string commitOutput(const TemporaryOutput& output);

void discardOutput(const TemporaryOutput& output);
