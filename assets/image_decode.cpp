/*
 * Turns an image file into the bound DevIL image and checks that the result can become a texture.
 * decodeBoundImage finds the file ignoring case and reads it under a size limit. It then
 * identifies the format by content and rejects header sizes over maxSide, all before ilLoadL
 * decodes from memory. unusableBoundImageReason is called afterwards on the same bound image; it
 * converts the image to byte channels and checks that the reported dimensions fit the data.
 */
#include "assets/image_decode.h"

#include <IL/il.h>

#include <cstddef>
#include <string>
#include <vector>

#include "assets/file_bytes.h"
#include "assets/image_file.h"

namespace {

// 256 << 20 is 268435456 bytes.
constexpr std::size_t MAX_IMAGE_FILE_BYTES = 256u << 20;

ILenum devilType(ImageKind kind)
{
    switch (kind) {
    case ImageKind::Png: return IL_PNG;
    case ImageKind::Jpeg: return IL_JPG;
    case ImageKind::Bmp: return IL_BMP;
    case ImageKind::Targa: return IL_TGA;
    case ImageKind::Unknown: break;
    }
    return IL_TYPE_UNKNOWN;
}

const char* kindName(ImageKind kind)
{
    switch (kind) {
    case ImageKind::Png: return "PNG";
    case ImageKind::Jpeg: return "JPEG";
    case ImageKind::Bmp: return "BMP";
    case ImageKind::Targa: return "Targa";
    case ImageKind::Unknown: break;
    }
    return "unknown";
}

}  // namespace

std::string decodeBoundImage(const std::string& path, long long maxSide)
{
    const std::string found = findFileIgnoringCase(path);
    if (found.empty())
        return "file not found";
    std::vector<unsigned char> bytes;
    std::string reason;
    if (!readFileBytes(found, MAX_IMAGE_FILE_BYTES, bytes, reason))
        return reason;
    const ImageKind kind = imageKindOf(bytes);
    if (kind == ImageKind::Unknown)
        return "format not accepted: not a whole PNG, JPEG, BMP or Targa image";
    const ImageSize size = announcedSize(bytes, kind);
    const std::string sides = std::to_string(size.width) + " x " + std::to_string(size.height);
    // A header cut short gives zero sides, and a BMP width is read as a signed 32-bit value, so it
    // can be negative.
    if (size.width <= 0 || size.height <= 0)
        return std::string(kindName(kind)) + " header gives no picture size (" + sides + ")";
    // Either side alone decides: a 10000 x 50 image fails against 8192 even though it holds few
    // pixels.
    if (size.width > maxSide || size.height > maxSide)
        return std::string(kindName(kind)) + " image of " + sides + " pixels, over the limit of " +
               std::to_string(maxSide) + " a side";
    // ilLoadL decodes into whichever image is currently bound, using the type found from the
    // content above.
    if (ilLoadL(devilType(kind), bytes.data(), static_cast<ILuint>(bytes.size())) != IL_TRUE)
        return std::string(kindName(kind)) + " data could not be decoded";
    return {};
}

namespace {

// Palette indices are no colours: expand them, and narrow wider channels to
// the bytes the texture is built from.
bool toByteColours()
{
    if (ilGetInteger(IL_IMAGE_FORMAT) == IL_COLOUR_INDEX) {
        const ILint palette = ilGetInteger(IL_PALETTE_TYPE);
        // Palettes with an alpha channel expand to RGBA, all others to RGB.
        const bool alpha = palette == IL_PAL_RGBA32 || palette == IL_PAL_BGRA32;
        if (ilConvertImage(alpha ? IL_RGBA : IL_RGB, IL_UNSIGNED_BYTE) != IL_TRUE)
            return false;
    }
    // The format is kept and only the channel type narrowed, so 16-bit RGB becomes 8-bit RGB.
    if (ilGetInteger(IL_IMAGE_TYPE) != IL_UNSIGNED_BYTE)
        return ilConvertImage(ilGetInteger(IL_IMAGE_FORMAT), IL_UNSIGNED_BYTE) == IL_TRUE;
    return true;
}

}  // namespace

std::string unusableBoundImageReason(long long maxSide)
{
    if (!toByteColours())
        return "its colours could not be converted to bytes";
    const ILint width = ilGetInteger(IL_IMAGE_WIDTH);
    const ILint height = ilGetInteger(IL_IMAGE_HEIGHT);
    const ILint bytesPerPixel = ilGetInteger(IL_IMAGE_BPP);
    // The data size must hold at least width x height x bytes per pixel, so a decode reporting a
    // larger shape than it filled is refused.
    if (ilGetData() == nullptr ||
        !imageShapeFits(width, height, bytesPerPixel, ilGetInteger(IL_IMAGE_SIZE_OF_DATA), maxSide))
        return "decoded as " + std::to_string(width) + " x " + std::to_string(height) + " pixels of " +
               std::to_string(bytesPerPixel) + " bytes, which its data or the texture size limit cannot hold";
    return {};
}
