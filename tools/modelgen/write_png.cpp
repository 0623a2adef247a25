/*
 * Saves an RGB image as PNG through DevIL. It checks that the pixel buffer matches the image size
 * and starts the library once. Then it loads a copy of the pixels into a new DevIL image, saves it
 * and deletes the image, turning DevIL's error code into text on failure.
 */
#include "tools/modelgen/write_png.h"

#include <IL/il.h>

#include <cstdio>

namespace modelgen {

namespace {

void start_devil()
{
    // The function-local static runs this setup only on the first call; IL_FILE_OVERWRITE lets
    // ilSave replace an existing file.
    static const bool started = [] {
        ilInit();
        ilEnable(IL_FILE_OVERWRITE);
        return true;
    }();
    (void)started;
}

std::string devil_error_text(ILenum code)
{
    switch (code) {
    case IL_COULD_NOT_OPEN_FILE:
        return "cannot open the file for writing";
    case IL_OUT_OF_MEMORY:
        return "out of memory";
    case IL_FILE_ALREADY_EXISTS:
        return "the file exists and may not be replaced";
    default: {
        char text[32];
        std::snprintf(text, sizeof text, "DevIL error 0x%04X", static_cast<unsigned>(code));
        return text;
    }
    }
}

}  // namespace

Outcome write_png(const Image& image, const std::filesystem::path& path)
{
    // The buffer must hold exactly three bytes per pixel: a 4 x 2 image needs 24.
    if (image.width <= 0 || image.height <= 0 ||
        image.rgb.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 3)
        return failure(path.string() + ": image size does not match its pixels");

    start_devil();
    // Empties DevIL's error stack so the code read after saving belongs to this call.
    while (ilGetError() != IL_NO_ERROR) {
    }
    ILuint id = 0;
    ilGenImages(1, &id);
    ilBindImage(id);
    // DevIL is handed a copy, leaving the caller's buffer out of its reach.
    std::vector<std::uint8_t> pixels = image.rgb;
    bool saved = ilTexImage(static_cast<ILuint>(image.width), static_cast<ILuint>(image.height), 1, 3,
                            IL_RGB, IL_UNSIGNED_BYTE, pixels.data()) == IL_TRUE;
    if (saved) {
        // A new DevIL image counts its rows from the bottom and the PNG
        // writer would flip it; our rows start at the top.
        ilRegisterOrigin(IL_ORIGIN_UPPER_LEFT);
        saved = ilSave(IL_PNG, path.string().c_str()) == IL_TRUE;
    }
    // Read before ilDeleteImages so an error from the deletion cannot replace it.
    const ILenum code = ilGetError();
    ilDeleteImages(1, &id);
    if (!saved)
        return failure("cannot write " + path.string() + ": " + devil_error_text(code));
    return {};
}

}  // namespace modelgen
