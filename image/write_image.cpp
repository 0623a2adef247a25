#include "image/write_image.h"

#include <IL/il.h>

#include <cstdio>
#include <vector>

#include "image/write_bytes.h"

namespace {

// No encoding of these images is larger than this: PNG's worst case stores
// the pixels uncompressed, with a filter byte a row, a few bytes a deflate
// block and a chunk header every few kilobytes.
std::size_t encodedSizeBound(const Image& image)
{
    const std::size_t pixels = image.rgb.size() + static_cast<std::size_t>(image.height);
    return pixels + pixels / 64 + 65536;
}

std::string devilError(ILenum code)
{
    if (code == IL_OUT_OF_MEMORY)
        return "out of memory";
    char text[48];
    std::snprintf(text, sizeof text, "DevIL could not encode it (error 0x%04X)", static_cast<unsigned>(code));
    return text;
}

// The image in DevIL's encoding of the given type; the reason when it fails.
std::string encode(const Image& image, ILenum type, std::vector<unsigned char>& bytes)
{
    if (image.width <= 0 || image.height <= 0 ||
        image.rgb.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 3)
        return "the image's size does not match its pixels";
    static const bool started = [] {
        ilInit();
        return true;
    }();
    (void)started;
    while (ilGetError() != IL_NO_ERROR) {
    }

    ILuint name = 0;
    ilGenImages(1, &name);
    ilBindImage(name);
    // ilTexImage copies the pixels; it does not write to them.
    const bool made = ilTexImage(static_cast<ILuint>(image.width), static_cast<ILuint>(image.height), 1, 3,
                                 IL_RGB, IL_UNSIGNED_BYTE, const_cast<unsigned char*>(image.rgb.data())) == IL_TRUE;
    // DevIL encodes into memory, and writeFileBytes writes the file checking
    // every step: DevIL's own file output ignores failed writes.
    std::vector<unsigned char> encoded(encodedSizeBound(image));
    ILuint size = 0;
    if (made) {
        // A new DevIL image counts its rows from the bottom and the writers
        // would flip it; these rows start at the top.
        ilRegisterOrigin(IL_ORIGIN_UPPER_LEFT);
        size = ilSaveL(type, encoded.data(), static_cast<ILuint>(encoded.size()));
    }
    const ILenum code = ilGetError();
    ilDeleteImages(1, &name);
    if (size == 0)
        return devilError(code);
    encoded.resize(size);
    bytes = std::move(encoded);
    return {};
}

std::string write(const Image& image, ILenum type, const std::string& path)
{
    std::vector<unsigned char> bytes;
    const std::string error = encode(image, type, bytes);
    return error.empty() ? writeFileBytes(path, bytes) : error;
}

}  // namespace

std::string writePng(const Image& image, const std::string& path)
{
    return write(image, IL_PNG, path);
}

std::string writePpm(const Image& image, const std::string& path)
{
    return write(image, IL_PNM, path);
}
