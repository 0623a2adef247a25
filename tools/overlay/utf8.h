#pragma once

#include <string>
#include <string_view>

// UTF-8 text as code points. A malformed or truncated sequence, an overlong
// form, a surrogate or a value past U+10FFFF becomes one U+FFFD per bad
// byte, so any byte string yields printable text and never reads past its end.
std::u32string decodeUtf8(std::string_view text);

inline constexpr char32_t REPLACEMENT_CHARACTER = 0xFFFD;
