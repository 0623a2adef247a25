#pragma once

#include <optional>
#include <string>
#include <string_view>

// Free text from a game (a tag value) made safe to show: control characters,
// C0, DEL and the C1 range in their UTF-8 form, would break a listing's
// columns, steer a terminal or show as a font's missing-glyph box, so each
// becomes one space. Everything else, invalid UTF-8 included, is kept.
std::string printableText(std::string_view text);

// A tag's value as shown: none for a missing tag or one PGN writes when the
// value is unknown ("?", "????.??.??"), else its printable text.
std::string shownTagValue(const std::optional<std::string>& value);
