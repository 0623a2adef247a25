/*
 * Checks that median gives the middle value for odd counts and the mean of the middle two for even
 * ones ({4, 1, 3, 2} sorts to 1 2 3 4, giving 2.5). An empty vector gives 0, and the caller's
 * vector keeps its order.
 */
#include <gtest/gtest.h>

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
