#pragma once

#include <cstddef>
#include <string>
#include <vector>

// Image kinds the program reads, told apart by content, never by name.
enum class ImageKind { Unknown, Png, Jpeg, Bmp, Targa };

ImageKind imageKindOf(const std::vector<unsigned char>& bytes);

struct ImageSize {
    long long width = 0;
    long long height = 0;
};

// The size an image's header announces, read before any decoder sees the
// pixels: a decoder trusts it and would fill gigabytes from a few bytes.
// Zero sides when the header is missing or cut short.
ImageSize announcedSize(const std::vector<unsigned char>& bytes, ImageKind kind);

// The path of an existing file: the path itself, or else the file in the same
// folder whose name matches ignoring letter case (names made on systems that
// ignore case, "TEST.PNG" for test.png). Empty when there is none.
std::string findFileIgnoringCase(const std::string& path);

// Whether an image's reported shape fits the pixel data held for it and a
// texture of at most maxSide texels a side.
bool imageShapeFits(long long width, long long height, long long bytesPerPixel, long long dataBytes, long long maxSide);
