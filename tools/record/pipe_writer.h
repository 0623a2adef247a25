#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

// Frames written to the encoder's pipe by a thread of their own: a write
// blocks until ffmpeg has taken the whole frame, and meanwhile the next
// frame is drawn. A short queue keeps memory bounded when ffmpeg is slower.
struct PipeWriter {
    int output = -1;
    std::size_t limit = 2;  // frames waiting at most
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<std::vector<unsigned char>> waiting;
    std::vector<std::vector<unsigned char>> spare;  // buffers reused, not reallocated each frame
    bool closing = false;
    bool failed = false;
    std::thread thread;
};

void startPipeWriter(PipeWriter& writer, int output);

// Copies the bytes into the queue, waiting while it is full. False when an
// earlier write failed or a stop signal arrived while waiting.
bool queueBytes(PipeWriter& writer, const unsigned char* data, std::size_t size);

// Writes what is queued (all of it unless the output fails) and ends the
// thread; false when any write failed. The output stays open.
bool endPipeWriter(PipeWriter& writer);
