/*
 * Prepares free text for display. printableText turns each control character into a space.
 * shortenedText cuts text to a count of UTF-8 characters and adds an ellipsis. messageText
 * shortens to 60 characters and writes control and malformed bytes as \xNN escapes. sequenceLength
 * is the shared check for well-formed UTF-8, and shortenedText and messageText step through text
 * by it.
 */
#include "tools/game/printable_text.h"

#include <algorithm>

namespace {

constexpr std::size_t MESSAGE_CHARACTERS = 60;

// The length of the well-formed UTF-8 sequence at `at`, or 0: no overlong
// form, surrogate or value past U+10FFFF.
std::size_t sequenceLength(std::string_view text, std::size_t at)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
    const unsigned lead = byte(0);
    if (lead < 0x80)
        return 1;
    std::size_t length = 0;
    // These second-byte bounds rule out bad forms. E0 needs A0 or above, which excludes overlong
    // three-byte forms. ED stops at 9F, which excludes surrogates. F0 needs 90 or above, which
    // excludes overlong four-byte forms. F4 stops at 8F, which caps values at U+10FFFF. So E0 80
    // 80 gives 0.
    unsigned low = 0x80, high = 0xBF;  // the second byte's range
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is malformed too.
    if (at + length > text.size() || byte(1) < low || byte(1) > high)
        return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (byte(i) < 0x80 || byte(i) > 0xBF)
            return 0;
    return length;
}

}  // namespace

std::string printableText(std::string_view text)
{
    std::string shown;
    shown.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const bool c1 = byte == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                        static_cast<unsigned char>(text[i + 1]) <= 0x9F;
        if (byte < ' ' || byte == 0x7F || c1) {
            shown.push_back(' ');
            i += c1 ? 1 : 0;
        } else {
            shown.push_back(text[i]);
        }
    }
    return shown;
}

std::string shownTagValue(const std::optional<std::string>& value)
{
    // A value made only of '?' and '.' is treated as unknown and shown as nothing.
    if (!value || value->find_first_not_of("?.") == std::string::npos)
        return {};
    return printableText(*value);
}

std::string shortenedText(std::string_view text, std::size_t most)
{
    std::size_t at = 0;
    for (std::size_t characters = 0; at < text.size(); ++characters) {
        if (characters == most)
            return std::string(text.substr(0, at)) + "\u2026";
        // A malformed byte counts as one character, so the loop always advances. With most 2,
        // "é€x" stops at byte 5 and returns "é€…".
        at += std::max<std::size_t>(1, sequenceLength(text, at));
    }
    return std::string(text);
}

std::string messageText(std::string_view text)
{
    const std::string cut = shortenedText(text, MESSAGE_CHARACTERS);
    std::string shown;
    for (std::size_t at = 0; at < cut.size();) {
        const std::size_t length = sequenceLength(cut, at);
        const auto byte = static_cast<unsigned char>(cut[at]);
        // length == 2 ensures the second byte exists and lies within 80 to BF, so only 80 to 9F
        // needs testing.
        const bool c1 = length == 2 && byte == 0xC2 && static_cast<unsigned char>(cut[at + 1]) <= 0x9F;
        if (length == 0 || byte < ' ' || byte == 0x7F || c1) {
            // A C1 control escapes both of its bytes, for example \xC2\x85. Any other rejected
            // byte escapes alone, and the loop resumes at the next byte.
            const std::size_t escaped = c1 ? 2 : 1;
            for (std::size_t i = 0; i < escaped; ++i) {
                constexpr char digits[] = "0123456789ABCDEF";
                const auto value = static_cast<unsigned char>(cut[at + i]);
                shown += "\\x";
                shown += digits[value >> 4];
                shown += digits[value & 0xF];
            }
            at += escaped;
        } else {
            shown.append(cut, at, length);
            at += length;
        }
    }
    return shown;
}
