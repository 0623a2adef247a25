/*
 * Checks the text progress line: durations as m:ss or h:mm:ss, a 30-character bar, a count with
 * its unit, and time left extrapolated from the rate so far.
 */
#include <gtest/gtest.h>

#include "tools/process/progress_bar.h"

TEST(ProgressBarTest, DurationsInMinutesAndSecondsWithHoursWhenNeeded)
{
    // Seconds round to the nearest whole, so 59.6 reads 1:00, and negatives show as 0:00.
    const std::pair<double, const char*> cases[] = {
        {0, "0:00"}, {0.4, "0:00"}, {59.4, "0:59"}, {59.6, "1:00"}, {61, "1:01"},
        {3599, "59:59"}, {3600, "1:00:00"}, {3723, "1:02:03"}, {-5, "0:00"},
    };
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(formatDuration(seconds), text) << seconds;
}

TEST(ProgressBarTest, ShowsFramesTimeSpentAndTimeLeftAtTheRateSoFar)
{
    struct Case {
        int64_t done, total;
        double elapsed;
        std::string expected;
    };
    const std::string empty(30, '.');
    const std::string full(30, '#');
    // Filled cells are done*30/total rounded down, 30/120 giving 7; time left is
    // elapsed/done*(total-done), 15/30*90 = 45 seconds, and unknown with nothing done.
    const Case cases[] = {
        {0, 120, 0, "[" + empty + "] 0/120 frames, 0:00 elapsed, ? left"},
        {30, 120, 15, "[" + std::string(7, '#') + std::string(23, '.') + "] 30/120 frames, 0:15 elapsed, 0:45 left"},
        {60, 120, 100, "[" + std::string(15, '#') + std::string(15, '.') + "] 60/120 frames, 1:40 elapsed, 1:40 left"},
        {120, 120, 200, "[" + full + "] 120/120 frames, 3:20 elapsed, 0:00 left"},
        // An estimate that fell short grows with the frames rather than overflow the bar.
        {130, 120, 13, "[" + full + "] 130/130 frames, 0:13 elapsed, 0:00 left"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(formatProgress(c.done, c.total, c.elapsed, "frames"), c.expected);
}

TEST(ProgressBarTest, NamesWhatItCounts)
{
    EXPECT_EQ(formatProgress(3, 12, 6, "positions"),
              "[" + std::string(7, '#') + std::string(23, '.') + "] 3/12 positions, 0:06 elapsed, 0:18 left");
}
