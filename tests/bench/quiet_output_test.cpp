/*
 * Checks that silenceStdout drops printf and puts output alike until restoreStdout gets its saved
 * value back, while output before and after is kept.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "tools/bench/quiet_output.h"

TEST(BenchQuietOutputTest, OnlyWhatIsPrintedWhileSilencedIsLost)
{
    ::testing::internal::CaptureStdout();
    std::printf("kept before\n");
    const int saved = silenceStdout();
    std::printf("lost\n");
    std::puts("lost too");
    restoreStdout(saved);
    std::printf("kept after\n");
    // Flushes so that "kept after" reaches the capture before it is read.
    std::fflush(stdout);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "kept before\nkept after\n");
}
