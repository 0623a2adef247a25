#include "startup_timing.h"

#include "clocks.h"
#include "frame_capture.h"
#include "frame_timing.h"
#include "quiet_output.h"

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
