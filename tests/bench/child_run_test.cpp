/*
 * Tests runInChild, which runs a function in a child process and hands back the numbers it
 * returns. The cases check that values come back whole and in order, even past what a pipe buffers
 * at once. A child that ends by exit status or by signal must give an empty vector. The child
 * starts with the parent's globals but has its own pid, and its changes stay behind. Stdio output
 * pending before the call must be printed just once.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tools/bench/child_run.h"

namespace {

// Set to 41 by the parent and raised in the child, so the parent still seeing 41 shows that the
// child's write stayed in the child.
int sharedCounter = 0;

std::vector<double> counting(std::size_t count)
{
    std::vector<double> numbers;
    for (std::size_t i = 0; i < count; ++i)
        numbers.push_back(0.5 * static_cast<double>(i) - 3);
    return numbers;
}

}  // namespace

TEST(BenchChildRunTest, ReturnsTheChildsNumbersInOrder)
{
    // The largest is more than a pipe holds at once.
    for (std::size_t count : {0u, 1u, 4u, 20000u}) {
        const std::vector<double> expected = counting(count);
        EXPECT_EQ(runInChild([&] { return expected; }), expected) << count << " numbers";
    }
}

TEST(BenchChildRunTest, AChildThatFailsGivesNoNumbers)
{
    struct Case {
        const char* name;
        void (*fail)();
    };
    const Case cases[] = {
        {"exit status", [] { _exit(3); }},
        {"killed", [] { raise(SIGKILL); }},
    };
    // Each fail ends the child before it can return {1, 2}, so anything but an empty result means
    // stray numbers got through.
    for (const Case& c : cases)
        EXPECT_TRUE(runInChild([&] {
                        c.fail();
                        return std::vector<double>{1, 2};
                    }).empty())
            << c.name;
}

TEST(BenchChildRunTest, TheChildStartsFromThisProcessAndChangesNothingInIt)
{
    sharedCounter = 41;
    const std::vector<double> seen = runInChild([] {
        ++sharedCounter;
        return std::vector<double>{static_cast<double>(sharedCounter), static_cast<double>(getpid())};
    });
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], 42);
    EXPECT_NE(seen[1], getpid());
    EXPECT_EQ(sharedCounter, 41);
}

TEST(BenchChildRunTest, OutputWaitingBeforeTheChildIsPrintedOnce)
{
    ::testing::internal::CaptureStdout();
    // Left unflushed in the stdio buffer when the child starts; "before" appearing twice would
    // mean the child flushed its copy too.
    std::printf("before ");
    runInChild([] {
        std::printf("child ");
        return std::vector<double>{};
    });
    std::printf("after");
    std::fflush(stdout);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "before child after");
}
