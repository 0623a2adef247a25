/*
 * Turns an image file named by a material into a mipmapped OpenGL 2D texture through DevIL.
 * readTexture binds a fresh DevIL image, then runs three steps that all act on that bound image:
 * decodeImage, unusableImageReason and uploadBoundImage. decodeImage locates the file ignoring
 * case, reads it with a byte cap, identifies the format from its content, and refuses any picture
 * whose announced sides exceed the smaller of GL_MAX_TEXTURE_SIZE and MAX_IMAGE_SIDE. loadTexture
 * keeps each outcome, failures included, in the cache by the material's file name.
 */
#include "assets/texture_loader.h"

#include <GL/glew.h>
#include <GL/glu.h>
#include <IL/il.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "assets/file_bytes.h"
#include "assets/image_file.h"
#include "assets/load_reasons.h"

namespace {

// Files over 256 MiB are refused before being read whole.
constexpr std::size_t MAX_IMAGE_FILE_BYTES = 256u << 20;
// Larger sides are refused before decoding: a few compressed bytes can
// announce a picture that takes gigabytes and minutes to decode.
constexpr GLint MAX_IMAGE_SIDE = 8192;

// The DevIL type given to ilLoadL, so decoding follows the detected content, not the file
// extension.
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

// Queried on each call, so it needs a current GL context. A driver limit of 16384 yields 8192; a
// limit of 4096 yields 4096.
GLint maxTextureSide()
{
    GLint side = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &side);
    return std::min(side, MAX_IMAGE_SIDE);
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

// Decodes the bound DevIL image from the file's bytes, by their content
// only, and only when the size they announce could become a texture. The
// reason it could not, empty when it did.
std::string decodeImage(const std::string& path)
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
    // A zero or negative side means the header gives no usable size.
    if (size.width <= 0 || size.height <= 0)
        return std::string(kindName(kind)) + " header gives no picture size (" + sides + ")";
    const GLint maxSide = maxTextureSide();
    // For example, 10000 x 500 against a limit of 8192 is refused without decoding.
    if (size.width > maxSide || size.height > maxSide)
        return std::string(kindName(kind)) + " image of " + sides + " pixels, over the limit of " +
               std::to_string(maxSide) + " a side";
    // Decoding goes into the DevIL image that readTexture bound.
    if (ilLoadL(devilType(kind), bytes.data(), static_cast<ILuint>(bytes.size())) != IL_TRUE)
        return std::string(kindName(kind)) + " data could not be decoded";
    return {};
}

// Palette indices are no colours: expand them, and narrow wider channels to
// the bytes the texture is built from.
bool toByteColours()
{
    if (ilGetInteger(IL_IMAGE_FORMAT) == IL_COLOUR_INDEX) {
        const ILint palette = ilGetInteger(IL_PALETTE_TYPE);
        const bool alpha = palette == IL_PAL_RGBA32 || palette == IL_PAL_BGRA32;
        // A colour-index image becomes RGBA when its palette carries alpha, otherwise RGB, in both
        // cases one byte per channel.
        if (ilConvertImage(alpha ? IL_RGBA : IL_RGB, IL_UNSIGNED_BYTE) != IL_TRUE)
            return false;
    }
    if (ilGetInteger(IL_IMAGE_TYPE) != IL_UNSIGNED_BYTE)
        return ilConvertImage(ilGetInteger(IL_IMAGE_FORMAT), IL_UNSIGNED_BYTE) == IL_TRUE;
    return true;
}

// The reason a decoded image cannot become a texture, empty when it can.
std::string unusableImageReason()
{
    if (!toByteColours())
        return "its colours could not be converted to bytes";
    const ILint width = ilGetInteger(IL_IMAGE_WIDTH);
    const ILint height = ilGetInteger(IL_IMAGE_HEIGHT);
    const ILint bytesPerPixel = ilGetInteger(IL_IMAGE_BPP);
    // The decoded shape is checked again, because the header size checked earlier need not match
    // what DevIL produced.
    if (ilGetData() == nullptr ||
        !imageShapeFits(width, height, bytesPerPixel, ilGetInteger(IL_IMAGE_SIZE_OF_DATA), maxTextureSide()))
        return "decoded as " + std::to_string(width) + " x " + std::to_string(height) + " pixels of " +
               std::to_string(bytesPerPixel) + " bytes, which its data or the texture size limit cannot hold";
    return {};
}

GLuint uploadBoundImage()
{
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Repeat wrapping on both axes; trilinear filtering when minifying, linear when magnifying.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // After toByteColours, IL_IMAGE_BPP equals the channel count, which is what the components
    // argument takes.
    gluBuild2DMipmaps(GL_TEXTURE_2D, ilGetInteger(IL_IMAGE_BPP), ilGetInteger(IL_IMAGE_WIDTH),
                      ilGetInteger(IL_IMAGE_HEIGHT), ilGetInteger(IL_IMAGE_FORMAT), GL_UNSIGNED_BYTE, ilGetData());
    return texture;
}

// Decodes and uploads one image file; no console text.
TextureLoad readTexture(const std::string& path)
{
    ILuint image = 0;
    // A fresh image is bound so every DevIL call in the steps below acts on it and not on an image
    // left from an earlier load.
    ilGenImages(1, &image);
    ilBindImage(image);
    TextureLoad load;
    load.failure = decodeImage(path);
    // Each step runs only while no failure has been recorded yet.
    if (load.failure.empty())
        load.failure = unusableImageReason();
    if (load.failure.empty())
        load.texture = uploadBoundImage();
    // The DevIL image is deleted on success and on failure alike; the GL texture, once made,
    // remains.
    ilDeleteImages(1, &image);
    return load;
}

}  // namespace

uint32_t loadTexture(const char* fileName, TextureCache& loaded)
{
    // The name is printed without a newline; the failure message, when any, follows it directly.
    std::printf("%s", fileName);
    char path[1024];
    // The path is the file name under "models/"; snprintf truncates it to 1023 characters.
    std::snprintf(path, sizeof path, "%s/%s", "models", fileName);

    // try_emplace inserts a default TextureLoad only when the name is new. The cache key is
    // fileName, not the built path.
    auto [entry, added] = loaded.try_emplace(fileName);
    if (added)
        entry->second = readTexture(path);
    const TextureLoad& load = entry->second;
    // A failure stored in the cache is reported again on every lookup.
    if (!load.failure.empty()) {
        reportLoadReason(path, load.failure);
        std::printf("Load of texture %s die not succeed! File not found!", path);
    }
    return load.texture;
}
