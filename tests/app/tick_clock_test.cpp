#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "app/tick_clock.h"

TEST(TickClock, MeasuresTheTimeBetweenTicksInSeconds)
{
    TickClock clock;
    startTickClock(clock);
    EXPECT_EQ(clock.frequency, 1000000000);
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    const double first = measureTick(clock);
    EXPECT_GE(first, 0.030);
    EXPECT_LT(first, 5.0);
    // The next tick measures from the reading taken at the end of this one.
    const double second = measureTick(clock);
    EXPECT_GE(second, 0.0);
    EXPECT_LT(second, first);
}

TEST(TickClock, EachTickRestartsFromAFreshReading)
{
    TickClock clock;
    clock.frequency = 1000000000;
    clock.previousReading = readTickCounter() + 1000000000000;  // a reading from the future
    EXPECT_LT(measureTick(clock), 0.0);
    EXPECT_LE(clock.previousReading, readTickCounter());
}
