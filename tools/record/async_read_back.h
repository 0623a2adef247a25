#pragma once

#include <cstdint>
#include <functional>

// Frames read back through two pixel pack buffers: frame k's read is queued
// while frame k-1's pixels are handed on, so the copy out of the driver
// overlaps the drawing of the next frame instead of stalling it.
struct AsyncReadBack {
    unsigned buffers[2] = {0, 0};
    int width = 0;
    int height = 0;
    int64_t queued = 0;  // reads queued so far
    int64_t taken = 0;   // of those, handed on
};

// Needs a current context with pixel buffer objects.
AsyncReadBack startAsyncReadBack(int width, int height);

// Queues the read of the back buffer as drawn so far. At most two reads are
// outstanding: take one before queuing a third.
void queueReadBack(AsyncReadBack& reader);

bool readBackPending(const AsyncReadBack& reader);

// Hands the oldest queued frame to `take`, bottom row first (as GL stores
// it), valid only during the call.
bool takeReadBack(AsyncReadBack& reader, const std::function<bool(const unsigned char* bottomUp)>& take);

void endAsyncReadBack(AsyncReadBack& reader);
