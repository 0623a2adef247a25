#pragma once

#include <cstdint>

// The idle tick's clock: a monotonic counter with a known frequency.
int64_t readTickCounter();
int64_t readTickFrequency();

struct TickClock {
    int64_t previousReading = 0;
    int64_t frequency = 1;
};

void startTickClock(TickClock& clock);

// Seconds since the previous tick: the difference over the frequency read
// last time; then the frequency and the counter are read again for the next
// tick, so the time spent here is counted in no tick.
double measureTick(TickClock& clock);
