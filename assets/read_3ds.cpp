/*
 * Feeds .3ds bytes held in memory to lib3ds through its custom I/O callbacks instead of a file
 * handle. loadChecked3dsFile reads the file once with a size cap, runs check3dsBytes on the
 * buffer, then passes that same buffer to read3dsBytes. The callbacks share one MemoryFile: a
 * read-only buffer plus a position that seeks may move past the end. Writes store nothing, and the
 * error callback reports no error.
 */
#include "assets/read_3ds.h"

#include <lib3ds/io.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "assets/check_3ds.h"
#include "assets/file_bytes.h"

namespace {

// The bytes as lib3ds sees a file: seeking past the end is allowed and
// reading there returns nothing.
struct MemoryFile {
    const unsigned char* data;
    long size;
    // The position may exceed size; reads there return 0 bytes.
    long position;
};

Lib3dsBool memoryError(void*)
{
    return LIB3DS_FALSE;
}

long memorySeek(void* self, long offset, Lib3dsIoSeek origin)
{
    auto* file = static_cast<MemoryFile*>(self);
    // The base depends on the origin: for example, LIB3DS_SEEK_END with offset -4 on a 100-byte
    // buffer gives position 96.
    const long base = origin == LIB3DS_SEEK_SET ? 0 : origin == LIB3DS_SEEK_CUR ? file->position : file->size;
    // A target before the start returns -1 and leaves the position unchanged; a target past the
    // end is accepted.
    if (base + offset < 0)
        return -1;
    file->position = base + offset;
    return 0;
}

long memoryTell(void* self)
{
    return static_cast<MemoryFile*>(self)->position;
}

size_t memoryRead(void* self, void* buffer, size_t size)
{
    auto* file = static_cast<MemoryFile*>(self);
    if (file->position >= file->size)
        return 0;
    // A read is clipped to what remains: asking for 10 bytes at position 95 of 100 copies 5.
    const size_t count = std::min(size, static_cast<size_t>(file->size - file->position));
    std::memcpy(buffer, file->data + file->position, count);
    file->position += static_cast<long>(count);
    return count;
}

size_t memoryWrite(void*, const void*, size_t)
{
    // Reports 0 bytes written for every request.
    return 0;
}

}  // namespace

Lib3dsFile* read3dsBytes(const unsigned char* data, std::size_t size)
{
    // `memory` lives only for this call; the io object that points to it is freed before the
    // function returns.
    MemoryFile memory{data, static_cast<long>(size), 0};
    Lib3dsIo* io = lib3ds_io_new(&memory, memoryError, memorySeek, memoryTell, memoryRead, memoryWrite);
    if (io == nullptr)
        return nullptr;
    Lib3dsFile* file = lib3ds_file_new();
    if (!lib3ds_file_read(file, io)) {
        // The partly filled file is freed when parsing fails, so failure leaves nothing allocated.
        lib3ds_file_free(file);
        file = nullptr;
    }
    lib3ds_io_free(io);
    return file;
}

Lib3dsFile* loadChecked3dsFile(const char* path, std::string& reason)
{
    std::vector<unsigned char> bytes;
    // readFileBytes fills `reason` itself when it refuses the file or cannot read it.
    if (!readFileBytes(path, kMax3dsFileBytes, bytes, reason))
        return nullptr;
    const Check3dsResult check = check3dsBytes(bytes.data(), bytes.size());
    if (!check.ok) {
        reason = check.reason;
        return nullptr;
    }
    Lib3dsFile* file = read3dsBytes(bytes.data(), bytes.size());
    if (file == nullptr)
        reason = "lib3ds could not read it";
    return file;
}
