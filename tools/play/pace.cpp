#include "tools/play/pace.h"

#include <cmath>

int64_t ticksDue(TickPacer& pacer, double seconds, double pace, double ticksPerSecond)
{
    if (seconds > 0)
        pacer.owedTicks += seconds * pace * ticksPerSecond;
    const double whole = std::floor(pacer.owedTicks);
    pacer.owedTicks -= whole;
    return static_cast<int64_t>(whole);
}

std::size_t fasterPace(std::size_t pace)
{
    return pace + 1 < PACES.size() ? pace + 1 : pace;
}

std::size_t slowerPace(std::size_t pace)
{
    return pace > 0 ? pace - 1 : pace;
}
