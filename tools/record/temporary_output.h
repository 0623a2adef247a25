#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "tools/process/output_target.h"

// Output written under a hidden name beside its target and renamed into place
// when complete, so the target is either the whole result or untouched; a
// replaced file keeps its mode, and a symbolic link leads to the file it
// names. A device or FIFO target is not replaced: the output is made in the
// temporary folder and copied into it when complete. Until it is committed or
// discarded, the temporary is also removed when the process exits, which
// covers start-up failures that end the process.
struct TemporaryOutput {
    std::filesystem::path target;
    std::filesystem::path temporary;
    tovarune::OutputTarget destination;
};

struct TemporaryOutputResult {
    std::optional<TemporaryOutput> output;
    std::string error;
};

// Creates the empty temporary file or folder. A folder target may exist only
// as an empty folder, which the result then replaces.
TemporaryOutputResult createTemporaryOutput(const std::string& path, bool folder);

// Puts the temporary's contents at the target; an error message, empty only
// when they are all there.
std::string commitOutput(const TemporaryOutput& output);

void discardOutput(const TemporaryOutput& output);
