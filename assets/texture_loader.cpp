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

namespace {

constexpr std::size_t MAX_IMAGE_FILE_BYTES = 256u << 20;
// Larger sides are refused before decoding: a few compressed bytes can
// announce a picture that takes gigabytes and minutes to decode.
constexpr GLint MAX_IMAGE_SIDE = 8192;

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

GLint maxTextureSide()
{
    GLint side = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &side);
    return std::min(side, MAX_IMAGE_SIDE);
}

// Decodes the bound DevIL image from the file's bytes, by their content
// only, and only when the size they announce could become a texture.
bool decodeImage(const std::string& path)
{
    const std::string found = findFileIgnoringCase(path);
    std::vector<unsigned char> bytes;
    if (found.empty() || !readFileBytes(found, MAX_IMAGE_FILE_BYTES, bytes))
        return false;
    const ImageKind kind = imageKindOf(bytes);
    const ImageSize size = announcedSize(bytes, kind);
    const GLint maxSide = maxTextureSide();
    if (kind == ImageKind::Unknown || size.width <= 0 || size.height <= 0 || size.width > maxSide ||
        size.height > maxSide)
        return false;
    return ilLoadL(devilType(kind), bytes.data(), static_cast<ILuint>(bytes.size())) == IL_TRUE;
}

// Palette indices are no colours: expand them, and narrow wider channels to
// the bytes the texture is built from.
bool toByteColours()
{
    if (ilGetInteger(IL_IMAGE_FORMAT) == IL_COLOUR_INDEX) {
        const ILint palette = ilGetInteger(IL_PALETTE_TYPE);
        const bool alpha = palette == IL_PAL_RGBA32 || palette == IL_PAL_BGRA32;
        if (ilConvertImage(alpha ? IL_RGBA : IL_RGB, IL_UNSIGNED_BYTE) != IL_TRUE)
            return false;
    }
    if (ilGetInteger(IL_IMAGE_TYPE) != IL_UNSIGNED_BYTE)
        return ilConvertImage(ilGetInteger(IL_IMAGE_FORMAT), IL_UNSIGNED_BYTE) == IL_TRUE;
    return true;
}

bool shapeFits()
{
    return ilGetData() != nullptr &&
           imageShapeFits(ilGetInteger(IL_IMAGE_WIDTH), ilGetInteger(IL_IMAGE_HEIGHT), ilGetInteger(IL_IMAGE_BPP),
                          ilGetInteger(IL_IMAGE_SIZE_OF_DATA), maxTextureSide());
}

GLuint uploadBoundImage()
{
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gluBuild2DMipmaps(GL_TEXTURE_2D, ilGetInteger(IL_IMAGE_BPP), ilGetInteger(IL_IMAGE_WIDTH),
                      ilGetInteger(IL_IMAGE_HEIGHT), ilGetInteger(IL_IMAGE_FORMAT), GL_UNSIGNED_BYTE, ilGetData());
    return texture;
}

}  // namespace

uint32_t loadTexture(const char* fileName)
{
    std::printf("%s", fileName);
    char path[1024];
    std::snprintf(path, sizeof path, "%s/%s", "models", fileName);

    ILuint image = 0;
    ilGenImages(1, &image);
    ilBindImage(image);
    if (!decodeImage(path) || !toByteColours() || !shapeFits()) {
        std::printf("Load of texture %s die not succeed! File not found!", path);
        ilDeleteImages(1, &image);
        return 0;
    }
    const GLuint texture = uploadBoundImage();
    ilDeleteImages(1, &image);
    return texture;
}
