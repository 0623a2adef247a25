#include "replay/script_text.h"

#include <cerrno>
#include <cstring>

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
    FILE* stream = std::tmpfile();
    if (stream == nullptr)
        return nullptr;
    if (std::fwrite(text.data(), 1, text.size(), stream) != text.size() || std::fflush(stream) != 0) {
        std::fclose(stream);
        return nullptr;
    }
    std::rewind(stream);
    return stream;
}
