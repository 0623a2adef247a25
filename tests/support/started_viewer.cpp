/*
 * Starts the viewer with no arguments, clears its move script, advances the replay once and draws
 * a first frame.
 */
#include "tests/support/started_viewer.h"

#include "app/frame_capture.h"
#include "replay/replay_run.h"

Scene& startWithScriptClosed()
{
    static char name[] = "tovarune";
    static char* argv[] = {name, nullptr};
    Scene& scene = startInProcess(1, argv);
    scene.moveScript = nullptr;
    advanceReplay(scene, 60, 1);
    drawFirstFrame(scene);
    return scene;
}
