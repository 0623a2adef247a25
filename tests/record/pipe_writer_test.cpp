/*
 * Drives PipeWriter over a real pipe: startPipeWriter takes the write end, queueBytes hands it
 * frames, and endPipeWriter reports whether all went through. One test drains the pipe on a thread
 * and compares every byte in order. The other closes the read end first and expects queueBytes to
 * fail within ten frames and endPipeWriter to return false.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

#include "tools/record/pipe_writer.h"

namespace {

// Frames larger than a pipe holds, each its own byte pattern.
std::vector<unsigned char> frameBytes(int index)
{
    // 300000 bytes is more than Linux's default pipe capacity of 64 KiB, so each frame must wait
    // on the reader.
    std::vector<unsigned char> bytes(300000);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<unsigned char>(i * 7 + index * 31);
    return bytes;
}

}  // namespace

TEST(PipeWriterTest, EveryByteArrivesInOrder)
{
    int ends[2];
    ASSERT_EQ(::pipe2(ends, O_CLOEXEC), 0);
    std::vector<unsigned char> received;
    std::thread reader([&] {
        unsigned char buffer[65536];
        ssize_t got = 0;
        while ((got = ::read(ends[0], buffer, sizeof buffer)) > 0)
            received.insert(received.end(), buffer, buffer + got);
    });
    PipeWriter writer;
    startPipeWriter(writer, ends[1]);
    std::vector<unsigned char> sent;
    for (int i = 0; i < 6; ++i) {
        const std::vector<unsigned char> frame = frameBytes(i);
        ASSERT_TRUE(queueBytes(writer, frame.data(), frame.size())) << i;
        sent.insert(sent.end(), frame.begin(), frame.end());
    }
    EXPECT_TRUE(endPipeWriter(writer));
    ::close(ends[1]);
    reader.join();
    ::close(ends[0]);
    EXPECT_EQ(received.size(), sent.size());
    EXPECT_TRUE(received == sent);
}

TEST(PipeWriterTest, AClosedReaderIsAFailureNotAHang)
{
    // With SIGPIPE ignored, writing to the closed pipe fails with an error instead of killing the
    // test process.
    std::signal(SIGPIPE, SIG_IGN);
    int ends[2];
    ASSERT_EQ(::pipe2(ends, O_CLOEXEC), 0);
    ::close(ends[0]);
    PipeWriter writer;
    startPipeWriter(writer, ends[1]);
    const std::vector<unsigned char> frame = frameBytes(0);
    int queued = 0;
    while (queued < 10 && queueBytes(writer, frame.data(), frame.size()))
        ++queued;
    EXPECT_LT(queued, 10);
    EXPECT_FALSE(endPipeWriter(writer));
    ::close(ends[1]);
}
