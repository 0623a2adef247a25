#include "assets/texture_loader.h"

#include <GL/glew.h>
#include <GL/glu.h>
#include <IL/il.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "assets/image_decode.h"
#include "assets/load_reasons.h"

namespace {

GLint maxTextureSide()
{
    GLint side = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &side);
    return static_cast<GLint>(std::min<long long>(side, MAX_IMAGE_SIDE));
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

// Decodes and uploads one image file, or uploads the image decoded ahead
// when the checks it passed are the ones this GL asks for; no console text.
TextureLoad readTexture(const std::string& path, ILuint decodedAhead)
{
    TextureLoad load;
    load.done = true;
    const GLint maxSide = maxTextureSide();
    if (decodedAhead != 0 && maxSide == MAX_IMAGE_SIDE) {
        ilBindImage(decodedAhead);
        load.texture = uploadBoundImage();
        ilDeleteImages(1, &decodedAhead);
        return load;
    }
    if (decodedAhead != 0)
        ilDeleteImages(1, &decodedAhead);
    ILuint image = 0;
    ilGenImages(1, &image);
    ilBindImage(image);
    load.failure = decodeBoundImage(path, maxSide);
    if (load.failure.empty())
        load.failure = unusableBoundImageReason(maxSide);
    if (load.failure.empty())
        load.texture = uploadBoundImage();
    ilDeleteImages(1, &image);
    return load;
}

}  // namespace

uint32_t loadTexture(const char* fileName, TextureCache& loaded)
{
    std::printf("%s", fileName);
    char path[1024];
    std::snprintf(path, sizeof path, "%s/%s", "models", fileName);

    TextureLoad& load = loaded[fileName];
    if (!load.done)
        load = readTexture(path, load.decodedAhead);
    if (!load.failure.empty()) {
        reportLoadReason(path, load.failure);
        std::printf("Load of texture %s die not succeed! File not found!", path);
    }
    return load.texture;
}

void releaseImagesNotUploaded(TextureCache& loaded)
{
    for (auto& [name, load] : loaded)
        if (load.decodedAhead != 0) {
            ilDeleteImages(1, &load.decodedAhead);
            load.decodedAhead = 0;
        }
}
