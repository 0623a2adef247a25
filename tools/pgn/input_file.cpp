/*
 * Reads the whole of a file, or of standard input for "-", into one string in 64 KiB chunks, and
 * returns either the text or a message naming the source and the system error.
 */
#include "tools/pgn/input_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace tovarune {

InputText readInput(const std::string& path)
{
    const bool standardInput = path == "-";
    const std::string name = standardInput ? "standard input" : path;
    std::FILE* file = standardInput ? stdin : std::fopen(path.c_str(), "rb");
    if (file == nullptr)
        return {std::nullopt, "cannot read " + name + ": " + std::strerror(errno)};

    std::string text;
    char buffer[65536];
    std::size_t count = 0;
    while ((count = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        text.append(buffer, count);
    // errno is taken before fclose, which could overwrite it; standard input is not closed.
    const int readError = std::ferror(file) ? errno : 0;
    if (!standardInput)
        std::fclose(file);
    if (readError != 0)
        return {std::nullopt, "cannot read " + name + ": " + std::strerror(readError)};
    return {std::move(text), {}};
}

}  // namespace tovarune
