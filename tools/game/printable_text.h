#pragma once

#include <cstddef>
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

// The text's first `most` characters and an ellipsis when there were more;
// a character is a well-formed UTF-8 sequence, or one byte of a malformed
// one, so a cut never splits a character.
std::string shortenedText(std::string_view text, std::size_t most);

// A value a message echoes (a name given on the command line, a tag):
// shortened to 60 characters, each control character and each byte of
// malformed UTF-8 written as \xNN, so a line stays one short line a
// terminal shows as it is.
std::string messageText(std::string_view text);
