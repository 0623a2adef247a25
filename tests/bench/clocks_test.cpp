#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "tools/bench/clocks.h"

TEST(BenchClocksTest, MedianOfAnyOrderAndCount)
{
    struct Case {
        std::vector<double> values;
        double median;
    };
    const Case cases[] = {
        {{}, 0},
        {{3}, 3},
        {{5, 1, 3}, 3},
        {{4, 1, 3, 2}, 2.5},
        {{2, 9, 2}, 2},
        {{-1, 1}, 0},
        {{7, 100, 6, 8, 1000}, 8},
    };
    for (const Case& c : cases) {
        std::vector<double> values = c.values;
        EXPECT_DOUBLE_EQ(median(values), c.median) << ::testing::PrintToString(c.values);
        EXPECT_EQ(values, c.values) << "the caller's figures keep their order";
    }
}

TEST(BenchClocksTest, EachClockCountsItsOwnKindOfTime)
{
    const double wallStart = wallMs();
    const double threadStart = threadCpuMs();
    const double processStart = processCpuMs();

    // Another thread keeps a core busy while this one waits: process time
    // grows by the other thread's work, this thread's barely.
    double otherThreadMs = 0;
    std::thread busy([&otherThreadMs] {
        const double start = threadCpuMs();
        while (threadCpuMs() - start < 30) {
        }
        otherThreadMs = threadCpuMs() - start;
    });
    busy.join();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));

    const double wall = wallMs() - wallStart;
    const double thread = threadCpuMs() - threadStart;
    const double process = processCpuMs() - processStart;
    EXPECT_GE(otherThreadMs, 30);
    EXPECT_GE(process, otherThreadMs);
    EXPECT_LT(thread, otherThreadMs);
    EXPECT_GE(wall, otherThreadMs + 20);
}
