/*
 * Tests that loadAverageFrom reads the first number of a file laid out like the system load file.
 * An empty, non-numeric or missing file gives -1. The live machine must report a load of at least
 * 0 and one or more processors.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/support/child_process.h"
#include "tools/bench/machine_load.h"

TEST(BenchMachineLoadTest, LoadAverageIsTheFirstFigureOfTheFile)
{
    const std::string folder = makeTemporaryFolder("bench-load");
    struct Case {
        const char* name;
        std::string contents;
        double load;
    };
    const Case cases[] = {
        {"an idle machine", "0.00 0.01 0.05 1/123 4567\n", 0},
        {"a busy machine", "3.72 2.10 1.05 9/410 31337\n", 3.72},
        {"no newline", "12.50 11.00 10.00 2/2 1", 12.5},
        {"an empty file", "", -1},
        {"words", "busy busy busy\n", -1},
    };
    for (const Case& c : cases) {
        const std::string path = folder + "/loadavg";
        // The temporary stream is closed at the end of the statement, so the contents are on disk
        // before the read; each case overwrites the same file.
        std::ofstream(path) << c.contents;
        EXPECT_DOUBLE_EQ(loadAverageFrom(path), c.load) << c.name;
    }
    EXPECT_EQ(loadAverageFrom(folder + "/missing"), -1);
}

TEST(BenchMachineLoadTest, ThisMachineHasALoadAndProcessors)
{
    EXPECT_GE(loadAverage(), 0);
    EXPECT_GE(processorCount(), 1);
}
