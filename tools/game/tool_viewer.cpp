/*
 * Starts the viewer inside a tool. It first enters the data folder, since the viewer reads its
 * files from the working directory. It then hands over the game's script, and only then starts the
 * scene, with standard output held back during start-up. Each failure returns a null scene with an
 * errno-based message.
 */
#include "tools/game/tool_viewer.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <unistd.h>

#include "app/frame_capture.h"
#include "replay/script_text.h"
#include "tools/process/held_output.h"

Scene& startQuietViewer(char* program, bool verbose, FILE* script)
{
    // Held only for the length of startInProcess and released right after, so later output is the
    // tool's own again.
    holdStdout(verbose);
    char* argv[] = {program, nullptr};
    Scene& scene = startInProcess(1, argv, script);
    releaseStdout();
    return scene;
}

ToolViewer startToolViewer(char* program, const std::string& dataFolder, bool verbose,
                           const std::string& scriptText)
{
    // chdir changes the working directory of the whole process, not only of the viewer.
    if (::chdir(dataFolder.c_str()) != 0) {
        // Taken at once: nothing run before the message is made may change it.
        const int error = errno;
        return {nullptr, "cannot enter the data folder " + dataFolder + ": " + std::strerror(error)};
    }
    FILE* script = openScriptText(scriptText);
    if (script == nullptr) {
        const int error = errno;
        return {nullptr, std::string("cannot hand the game to the replay: ") + std::strerror(error)};
    }
    return {&startQuietViewer(program, verbose, script), {}};
}
