/*
 * Writes an RGB image to a PNG file through a DevIL image made for this call alone and deleted on
 * both the success and failure paths.
 */
#include "tools/record/png_file.h"

#include <IL/il.h>

bool writePng(const Image& image, const std::string& path)
{
    ILuint name = 0;
    ilGenImages(1, &name);
    ilBindImage(name);
    // ilTexImage copies the pixels; it does not write to them.
    bool written = ilTexImage(static_cast<ILuint>(image.width), static_cast<ILuint>(image.height), 1, 3, IL_RGB,
                              IL_UNSIGNED_BYTE, const_cast<unsigned char*>(image.rgb.data())) == IL_TRUE;
    if (written) {
        // With the origin at the upper left, the first row of `rgb` becomes the file's top row.
        ilRegisterOrigin(IL_ORIGIN_UPPER_LEFT);
        ilEnable(IL_FILE_OVERWRITE);
        written = ilSave(IL_PNG, path.c_str()) == IL_TRUE;
    }
    ilDeleteImages(1, &name);
    return written;
}
