#include "assets/image_file.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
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

unsigned be16(const std::vector<unsigned char>& b, std::size_t at)
{
    return (b[at] << 8) | b[at + 1];
}

long long le32(const std::vector<unsigned char>& b, std::size_t at)
{
    return static_cast<int32_t>(b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24));
}

long long be32(const std::vector<unsigned char>& b, std::size_t at)
{
    return (static_cast<long long>(b[at]) << 24) | (b[at + 1] << 16) | (b[at + 2] << 8) | b[at + 3];
}

// The first start-of-frame marker of a JPEG stream carries its size.
ImageSize jpegSize(const std::vector<unsigned char>& b)
{
    std::size_t at = 2;
    while (at + 9 <= b.size()) {
        if (b[at] != 0xFF) {
            ++at;
            continue;
        }
        const unsigned marker = b[at + 1];
        const bool startOfFrame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (startOfFrame)
            return {be16(b, at + 7), be16(b, at + 5)};
        if (marker == 0xFF || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD9)) {
            at += marker == 0xFF ? 1 : 2;
            continue;
        }
        at += 2 + be16(b, at + 2);
    }
    return {};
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

// libpng trusts each chunk's length and reads on past the end of the data
// for as long as a damaged length says: every chunk up to IEND must fit.
bool pngChunksFit(const std::vector<unsigned char>& b)
{
    std::size_t at = 8;
    bool first = true;
    while (at + 12 <= b.size()) {
        const long long length = be32(b, at);
        const bool header = std::memcmp(&b[at + 4], "IHDR", 4) == 0;
        if (first != header || length > static_cast<long long>(b.size() - at - 12))
            return false;
        if (std::memcmp(&b[at + 4], "IEND", 4) == 0)
            return true;
        at += 12 + static_cast<std::size_t>(length);
        first = false;
    }
    return false;
}

}  // namespace

ImageKind imageKindOf(const std::vector<unsigned char>& bytes)
{
    if (startsWith(bytes, "\x89PNG\r\n\x1a\n", 8))
        return pngChunksFit(bytes) ? ImageKind::Png : ImageKind::Unknown;
    if (startsWith(bytes, "\xff\xd8\xff", 3))
        return ImageKind::Jpeg;
    if (startsWith(bytes, "BM", 2) && bytes.size() >= 54)
        return ImageKind::Bmp;
    if (plausibleTarga(bytes))
        return ImageKind::Targa;
    return ImageKind::Unknown;
}

ImageSize announcedSize(const std::vector<unsigned char>& b, ImageKind kind)
{
    switch (kind) {
    case ImageKind::Png:
        return b.size() >= 24 ? ImageSize{be32(b, 16), be32(b, 20)} : ImageSize{};
    case ImageKind::Jpeg:
        return jpegSize(b);
    case ImageKind::Bmp:
        if (b.size() >= 26 && le32(b, 14) == 12)  // the old header: 16-bit sides
            return {le16(b, 18), le16(b, 20)};
        // A negative height only means the rows run from the top.
        return b.size() >= 26 ? ImageSize{le32(b, 18), std::abs(le32(b, 22))} : ImageSize{};
    case ImageKind::Targa:
        return {le16(b, 12), le16(b, 14)};
    case ImageKind::Unknown:
        break;
    }
    return {};
}

std::string findFileIgnoringCase(const std::string& path)
{
    // Looked up without opening it: opening a FIFO would wait for a writer.
    struct stat status = {};
    if (::stat(path.c_str(), &status) == 0)
        return path;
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
