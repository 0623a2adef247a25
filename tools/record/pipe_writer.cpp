/*
 * Feeds a pipe from a background thread through a short queue of byte buffers. startPipeWriter
 * must come first: it sets the output and starts writeQueued. queueBytes copies each frame into
 * the queue, reusing a spare buffer when there is one. The thread writes the front frame outside
 * the lock, then removes it and keeps its buffer as a spare. endPipeWriter sets closing and joins
 * the thread. Every shared field is changed under the mutex, and `changed` is signalled after each
 * change.
 */
#include "tools/record/pipe_writer.h"

#include <cerrno>
#include <chrono>

#include <unistd.h>

#include "tools/process/stop_signals.h"

namespace {

bool writeAll(int output, const std::vector<unsigned char>& bytes)
{
    const unsigned char* data = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(output, data, left);
        if (written < 0 && errno == EINTR)
            continue;
        // A write that returns zero is treated as a failure; retrying it would loop forever.
        if (written <= 0)
            return false;
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

void writeQueued(PipeWriter& writer)
{
    std::unique_lock lock(writer.mutex);
    for (;;) {
        writer.changed.wait(lock, [&] { return !writer.waiting.empty() || writer.closing; });
        // The thread returns only on an empty queue, so closing still lets every queued frame be
        // written.
        if (writer.waiting.empty())
            return;
        // The moved-from vector stays at the front while it is written, so the frame in flight
        // counts towards the limit in queueBytes.
        std::vector<unsigned char> bytes = std::move(writer.waiting.front());
        lock.unlock();
        // After a failure, later frames are dropped without writing but still removed, so the
        // queue empties and endPipeWriter can finish.
        const bool written = !writer.failed && writeAll(writer.output, bytes);
        lock.lock();
        writer.waiting.pop_front();
        writer.spare.push_back(std::move(bytes));
        writer.failed = writer.failed || !written;
        // Wakes a queueBytes call that is waiting for room.
        writer.changed.notify_all();
    }
}

}  // namespace

void startPipeWriter(PipeWriter& writer, int output)
{
    writer.output = output;
    writer.thread = std::thread(writeQueued, std::ref(writer));
}

bool queueBytes(PipeWriter& writer, const unsigned char* data, std::size_t size)
{
    std::unique_lock lock(writer.mutex);
    // Waits in short steps: a signal does not end a wait on a condition.
    while (!writer.failed && writer.waiting.size() >= writer.limit)
        if (writer.changed.wait_for(lock, std::chrono::milliseconds(50)) == std::cv_status::timeout &&
            stopSignal() != 0)
            return false;
    if (writer.failed)
        return false;
    std::vector<unsigned char> bytes;
    if (!writer.spare.empty()) {
        bytes = std::move(writer.spare.back());
        writer.spare.pop_back();
    }
    // assign reuses the capacity of a spare buffer, so a frame of the same size allocates nothing.
    bytes.assign(data, data + size);
    writer.waiting.push_back(std::move(bytes));
    writer.changed.notify_all();
    return true;
}

bool endPipeWriter(PipeWriter& writer)
{
    {
        std::lock_guard lock(writer.mutex);
        writer.closing = true;
        writer.changed.notify_all();
    }
    if (writer.thread.joinable())
        writer.thread.join();
    // Read after the join, once the thread can no longer change it.
    return !writer.failed;
}
