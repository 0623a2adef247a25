/*
 * Loads a move script whole into a string, refusing one larger than a byte limit, and hands it
 * back as a readable stream over an anonymous in-memory file, so one read serves any number of
 * replays.
 */
#include "replay/script_text.h"

#include <cerrno>
#include <cstring>

#include <sys/mman.h>
#include <unistd.h>

ScriptFile readScriptFile(const std::string& path, std::size_t maxBytes)
{
    ScriptFile result;
    FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        result.error = path + ": " + std::strerror(errno);
        return result;
    }
    std::string text;
    char buffer[65536];
    std::size_t count = 0;
    // Reading stops once the text has passed maxBytes, so an endless source ends at most one
    // buffer past the limit and the size check below reports it.
    while ((count = std::fread(buffer, 1, sizeof buffer, file)) > 0 && text.size() <= maxBytes)
        text.append(buffer, count);
    const int readError = std::ferror(file) ? errno : 0;
    std::fclose(file);
    if (readError != 0)
        result.error = path + ": " + std::strerror(readError);
    else if (text.size() > maxBytes)
        result.error = path + ": larger than " + std::to_string(maxBytes / (1024 * 1024)) + " MB";
    else
        result.text = std::move(text);
    return result;
}

FILE* openScriptText(const std::string& text)
{
    // In memory rather than in a temporary file: a full or read-only /tmp
    // must not lose the game.
    const int fd = ::memfd_create("move script", MFD_CLOEXEC);
    if (fd < 0)
        return nullptr;
    FILE* stream = ::fdopen(fd, "w+b");
    if (stream == nullptr) {
        ::close(fd);
        return nullptr;
    }
    // A short write or failed flush closes the stream, which closes the memory file with it.
    if (std::fwrite(text.data(), 1, text.size(), stream) != text.size() || std::fflush(stream) != 0) {
        std::fclose(stream);
        return nullptr;
    }
    // Rewinding moves the read position back to the first byte written.
    std::rewind(stream);
    return stream;
}
