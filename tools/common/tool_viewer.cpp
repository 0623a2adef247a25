/*
 * Starts the viewer inside a tool's own process. startToolViewer enters the data folder, runs the
 * quiet start-up, then closes whatever move script the start-up opened and puts the tool's script
 * text in its place. A failure at either step comes back as an error with a null scene.
 */
#include "tools/common/tool_viewer.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <unistd.h>

#include "app/frame_capture.h"
#include "replay/script_text.h"
#include "tools/common/held_output.h"

Scene& startQuietViewer(char* program, bool verbose)
{
    // Holding standard output through start-up keeps the viewer's start-up messages out of the
    // tool's own output, which is released again before returning.
    holdStdout(verbose);
    // The argument list holds the program name alone, so the start-up sees no options of its own.
    char* argv[] = {program, nullptr};
    Scene& scene = startInProcess(1, argv);
    releaseStdout();
    return scene;
}

ToolViewer startToolViewer(char* program, const std::string& dataFolder, bool verbose,
                           const std::string& scriptText)
{
    if (::chdir(dataFolder.c_str()) != 0) {
        // Taken at once: nothing run before the message is made may change it.
        const int error = errno;
        return {nullptr, "cannot enter the data folder " + dataFolder + ": " + std::strerror(error)};
    }
    Scene& scene = startQuietViewer(program, verbose);
    // The script opened at start-up is closed before it is replaced, so its stream is not left
    // open.
    if (scene.moveScript != nullptr)
        std::fclose(scene.moveScript);
    scene.moveScript = openScriptText(scriptText);
    if (scene.moveScript == nullptr) {
        // errno is taken at once for the same reason as above.
        const int error = errno;
        return {nullptr, std::string("cannot hand the game to the replay: ") + std::strerror(error)};
    }
    return {&scene, {}};
}
