/*
 * Finds the program to run for an engine name. A name with a slash is checked as given; a bare
 * name is tried in each PATH folder in turn and then in /usr/games, and the first regular,
 * executable file wins.
 */
#include "tools/engine/engine_path.h"

#include <cstdlib>
#include <string_view>

#include <sys/stat.h>
#include <unistd.h>

namespace tovarune::engine {

namespace {

// S_ISREG rejects a directory, even one whose execute bit lets access pass.
bool isProgram(const std::string& path)
{
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

}  // namespace

EnginePath findEngine(const std::string& name)
{
    if (name.empty())
        return {{}, "the engine's name is empty"};
    if (name.find('/') != std::string::npos)
        return isProgram(name) ? EnginePath{name, {}} : EnginePath{{}, "no engine at " + name + " (not an executable file)"};
    const char* path = std::getenv("PATH");
    // An unset PATH leaves one empty folder, which is the current directory.
    std::string_view folders = path != nullptr ? path : "";
    for (;;) {
        const std::size_t colon = folders.find(':');
        const std::string folder(folders.substr(0, colon));
        // An empty entry, as in "a::b" or a trailing colon, means the current directory.
        const std::string candidate = (folder.empty() ? "." : folder) + "/" + name;
        if (isProgram(candidate))
            return {candidate, {}};
        // The last folder has no colon after it, so the loop ends after trying it.
        if (colon == std::string_view::npos)
            break;
        folders.remove_prefix(colon + 1);
    }
    if (isProgram("/usr/games/" + name))
        return {"/usr/games/" + name, {}};
    return {{}, "no engine found: " + name + " is not on PATH or in /usr/games (name one with --engine PATH)"};
}

}  // namespace tovarune::engine
