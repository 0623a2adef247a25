/*
 * Measures idle ticks with the monotonic clock in nanoseconds, so the frequency is fixed at one
 * billion counts a second.
 */
#include "app/tick_clock.h"

#include <time.h>

int64_t readTickCounter()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    // Seconds scaled to nanoseconds plus the nanosecond part: 2 s and 500 ns read as 2000000500.
    return static_cast<int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec;
}

int64_t readTickFrequency()
{
    return 1000000000;
}

void startTickClock(TickClock& clock)
{
    clock.frequency = readTickFrequency();
    clock.previousReading = readTickCounter();
}

double measureTick(TickClock& clock)
{
    const int64_t current = readTickCounter();
    const double elapsedSeconds =
        static_cast<double>(current - clock.previousReading) / static_cast<double>(clock.frequency);
    clock.frequency = readTickFrequency();
    clock.previousReading = readTickCounter();
    return elapsedSeconds;
}
