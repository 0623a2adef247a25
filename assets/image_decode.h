#pragma once

#include <string>

// Larger sides are refused before decoding: a few compressed bytes can
// announce a picture that takes gigabytes and minutes to decode.
inline constexpr long long MAX_IMAGE_SIDE = 8192;

// Decodes the file at `path` into the bound DevIL image, by its content
// only, and only when the size its header announces is at most maxSide a
// side. The reason it could not, empty when it did.
std::string decodeBoundImage(const std::string& path, long long maxSide);

// Brings the bound, decoded image to byte colours; the reason it cannot
// become a texture of at most maxSide a side, empty when it can.
std::string unusableBoundImageReason(long long maxSide);
