#include "tools/bench/startup_timing.h"

#include "tools/bench/clocks.h"
#include "app/frame_capture.h"
#include "tools/bench/frame_timing.h"
#include "tools/bench/quiet_output.h"

StartupTiming startAndDrawFirstFrame(int argc, char** argv, bool verbose)
{
    StartupTiming timing;
    const int saved = verbose ? -1 : silenceStdout();
    const double start = wallMs();
    Scene& scene = startInProcess(argc, argv);
    timing.initialiseMs = wallMs() - start;
    timing.firstFrameMs = timeFullFrame(scene).wallMs;
    if (!verbose)
        restoreStdout(saved);
    return timing;
}
