#pragma once

#include <cstdio>
#include <optional>
#include <string>

// A move script held in memory, so that a tool reads its file once (a FIFO
// can only be read once) and replays it as often as it needs.

// The largest script a tool reads; a game of a thousand moves takes 10 kB.
inline constexpr std::size_t MAX_SCRIPT_BYTES = 16 * 1024 * 1024;

struct ScriptFile {
    std::optional<std::string> text;  // nothing when it could not be read
    std::string error;                // why, for the user
};

// Reads a whole move script. A missing file, a directory, an unreadable
// file or one past maxBytes (an endless device) gives its reason.
ScriptFile readScriptFile(const std::string& path, std::size_t maxBytes = MAX_SCRIPT_BYTES);

// A stream over a script in memory, read as the viewer reads its file;
// null, with errno set, only when the stream cannot be made.
FILE* openScriptText(const std::string& text);
