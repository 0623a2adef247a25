#include "image_file.h"

#include <dirent.h>
#include <strings.h>

#include <cstdio>
#include <cstring>

namespace {

bool startsWith(const std::vector<unsigned char>& bytes, const char* magic, std::size_t length)
{
    return bytes.size() >= length && std::memcmp(bytes.data(), magic, length) == 0;
}

unsigned le16(const std::vector<unsigned char>& b, std::size_t at)
{
    return b[at] | (b[at + 1] << 8);
}

// Targa has no signature: accept only headers whose fields make sense, with
// the pixel data they announce actually present, so the decoder never sizes
// a buffer from a wrapped product.
bool plausibleTarga(const std::vector<unsigned char>& b)
{
    if (b.size() < 18)
        return false;
    const unsigned colourMapType = b[1];
    const unsigned imageType = b[2];
    const unsigned width = le16(b, 12);
    const unsigned height = le16(b, 14);
    const unsigned depth = b[16];
    const bool knownType = imageType == 1 || imageType == 2 || imageType == 3 || imageType == 9 ||
                           imageType == 10 || imageType == 11;
    const bool knownDepth = depth == 8 || depth == 15 || depth == 16 || depth == 24 || depth == 32;
    if (colourMapType > 1 || !knownType || !knownDepth || width == 0 || height == 0)
        return false;
    const bool runLength = imageType >= 9;
    const unsigned long long pixelBytes = 1ull * width * height * ((depth + 7) / 8);
    // Run-length data can compress up to 128 pixels into one packet.
    const unsigned long long leastData = runLength ? pixelBytes / 128 / ((depth + 7) / 8) : pixelBytes;
    return 18 + b[0] + leastData <= b.size();
}

}  // namespace

ImageKind imageKindOf(const std::vector<unsigned char>& bytes)
{
    if (startsWith(bytes, "\x89PNG\r\n\x1a\n", 8))
        return ImageKind::Png;
    if (startsWith(bytes, "\xff\xd8\xff", 3))
        return ImageKind::Jpeg;
    if (startsWith(bytes, "BM", 2) && bytes.size() >= 54)
        return ImageKind::Bmp;
    if (plausibleTarga(bytes))
        return ImageKind::Targa;
    return ImageKind::Unknown;
}

std::string findFileIgnoringCase(const std::string& path)
{
    if (FILE* file = std::fopen(path.c_str(), "rb")) {
        std::fclose(file);
        return path;
    }
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr)
        return {};
    std::string found;
    while (const dirent* entry = readdir(dir))
        if (strcasecmp(entry->d_name, name.c_str()) == 0) {
            found = (slash == std::string::npos ? "" : folder + "/") + entry->d_name;
            break;
        }
    closedir(dir);
    return found;
}

bool imageShapeFits(long long width, long long height, long long bytesPerPixel, long long dataBytes, long long maxSide)
{
    if (width <= 0 || height <= 0 || bytesPerPixel <= 0 || bytesPerPixel > 16 || width > maxSide || height > maxSide)
        return false;
    // Each factor is bounded by maxSide (or a handful of bytes), so the
    // product cannot wrap in 64 bits.
    return width * height * bytesPerPixel <= dataBytes;
}
