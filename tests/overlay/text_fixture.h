#pragma once

#include <cstddef>
#include <string>

#include "tools/overlay/font.h"

// What the tests of setting text share: the installed face and long texts.

inline const std::string ELLIPSIS = "\xE2\x80\xA6";

// The installed face of `weight`; without it the test fails, saying what to
// install, rather than measuring nothing.
Font installedFont(FontWeight weight);

// `piece` written `times` times over.
std::string repeated(const std::string& piece, std::size_t times);
