#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "tools/process/output_target.h"

namespace tovarune {

// The converter's output, written as it is produced. A regular file is
// written under a temporary name in the same folder and renamed into place
// only when committed, so it ends up either complete or untouched; a device
// or FIFO is written in place; "-" is standard output.
struct OutputFile {
    std::string name;  // for messages
    OutputTarget target;
    int fd = -1;
    std::filesystem::path temporary;  // empty when written in place
    std::string pending;              // bytes not yet written
    int error = 0;                    // the first write error
};

// Opens the output; an error message, empty on success.
std::string openOutputFile(const std::string& path, OutputFile& file);

void writeOutput(OutputFile& file, std::string_view text);

// Writes what is pending and puts a regular file in place; an error message,
// empty only when every byte is where the user asked.
std::string commitOutputFile(OutputFile& file);

// Drops a temporary file; the target stays as it was.
void discardOutputFile(OutputFile& file);

}  // namespace tovarune
