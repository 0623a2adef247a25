/*
 * Reads frames back through two buffers. queueReadBack picks a buffer by the queued count,
 * takeReadBack maps the buffer of the oldest untaken read by the taken count, and comparing the
 * two counters tells whether a frame is pending.
 */
#include "tools/record/async_read_back.h"

#include <GL/glew.h>

#include <cstddef>

namespace {

std::size_t frameBytes(const AsyncReadBack& reader)
{
    // Three bytes per pixel with no row padding; 1920x1080 needs 6,220,800 bytes.
    return static_cast<std::size_t>(reader.width) * reader.height * 3;
}

}  // namespace

AsyncReadBack startAsyncReadBack(int width, int height)
{
    AsyncReadBack reader;
    reader.width = width;
    reader.height = height;
    glGenBuffers(2, reader.buffers);
    for (unsigned buffer : reader.buffers) {
        glBindBuffer(GL_PIXEL_PACK_BUFFER, buffer);
        glBufferData(GL_PIXEL_PACK_BUFFER, static_cast<GLsizeiptr>(frameBytes(reader)), nullptr, GL_STREAM_READ);
    }
    glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    return reader;
}

void queueReadBack(AsyncReadBack& reader)
{
    // Alignment 1 keeps rows packed to match frameBytes; with the default of 4, a width of 1001
    // (3003 bytes per row) would pad every row.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glBindBuffer(GL_PIXEL_PACK_BUFFER, reader.buffers[reader.queued % 2]);
    glReadPixels(0, 0, reader.width, reader.height, GL_RGB, GL_UNSIGNED_BYTE, nullptr);
    glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    ++reader.queued;
}

bool readBackPending(const AsyncReadBack& reader)
{
    return reader.taken < reader.queued;
}

bool takeReadBack(AsyncReadBack& reader, const std::function<bool(const unsigned char* bottomUp)>& take)
{
    glBindBuffer(GL_PIXEL_PACK_BUFFER, reader.buffers[reader.taken % 2]);
    const auto* pixels = static_cast<const unsigned char*>(
        glMapBufferRange(GL_PIXEL_PACK_BUFFER, 0, static_cast<GLsizeiptr>(frameBytes(reader)), GL_MAP_READ_BIT));
    // A failed map skips take and returns false, yet taken still advances, so that frame is
    // dropped.
    const bool passed = pixels != nullptr && take(pixels);
    if (pixels != nullptr)
        glUnmapBuffer(GL_PIXEL_PACK_BUFFER);
    glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    ++reader.taken;
    return passed;
}

void endAsyncReadBack(AsyncReadBack& reader)
{
    glDeleteBuffers(2, reader.buffers);
    // Resetting to the defaults zeroes both counters and the buffer names.
    reader = AsyncReadBack{};
}
