#pragma once

#include <string>
#include <string_view>

// UTF-8 text as code points. A malformed or truncated sequence, an overlong
// form, a surrogate or a value past U+10FFFF becomes one U+FFFD per bad
// byte, so any byte string yields printable text and never reads past its end.
std::u32string decodeUtf8(std::string_view text);

// Code points as UTF-8; each is taken to be a valid scalar value.
std::string encodeUtf8(std::u32string_view points);

inline constexpr char32_t REPLACEMENT_CHARACTER = 0xFFFD;
