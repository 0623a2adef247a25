/*
 * Converts between UTF-8 and code points. decodeUtf8 reads the sequence length from the lead byte,
 * gathers the continuation bits, and rejects bad continuations, overlong forms, surrogates and
 * values past U+10FFFF. A bad sequence yields one U+FFFD and moves on by a single byte, so reading
 * picks up again at the next possible lead byte. encodeUtf8 chooses one to four bytes from the
 * value.
 */
#include "tools/overlay/utf8.h"

namespace {

// Length of the sequence a lead byte starts, 0 for a byte that cannot lead.
int sequenceLength(unsigned char lead)
{
    if (lead < 0x80)
        return 1;
    // 0xC0 and 0xC1 could only begin overlong two-byte forms, and leads from 0xF5 up would encode
    // values past U+10FFFF, so these bytes cannot lead.
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    return 0;
}

bool isContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

}  // namespace

std::u32string decodeUtf8(std::string_view text)
{
    std::u32string result;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int length = sequenceLength(lead);
        if (length == 1) {
            result.push_back(lead);
            ++i;
            continue;
        }
        // A sequence that would run past the end is marked invalid before any of its bytes are
        // read.
        bool valid = length > 0 && i + length <= text.size();
        // The lead's payload bits: for "é" (C3 A9), C3 & 0x1F = 3, and (3<<6) | 0x29 = 0xE9.
        char32_t point = length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
        for (int k = 1; valid && k < length; ++k) {
            const auto byte = static_cast<unsigned char>(text[i + k]);
            valid = isContinuation(byte);
            // Bits from a non-continuation byte are still shifted in, but `valid` is already
            // false, so the value is thrown away.
            point = (point << 6) | (byte & 0x3F);
        }
        // Two-byte overlong forms are already excluded by the lead range.
        const bool overlong = (length == 3 && point < 0x800) || (length == 4 && point < 0x10000);
        const bool surrogate = point >= 0xD800 && point <= 0xDFFF;
        if (valid && !overlong && !surrogate && point <= 0x10FFFF) {
            result.push_back(point);
            i += length;
        } else {
            result.push_back(REPLACEMENT_CHARACTER);
            // For E2 82 41, the 41 breaks the sequence, giving U+FFFD. The 82 cannot lead, giving
            // another U+FFFD. The 41 is then read as 'A'.
            ++i;
        }
    }
    return result;
}

std::string encodeUtf8(std::u32string_view points)
{
    std::string text;
    for (const char32_t point : points) {
        if (point < 0x80) {
            text.push_back(static_cast<char>(point));
        } else if (point < 0x800) {
            text.push_back(static_cast<char>(0xC0 | (point >> 6)));
            text.push_back(static_cast<char>(0x80 | (point & 0x3F)));
        } else if (point < 0x10000) {
            // Three bytes for values below 0x10000: U+20AC becomes E2 82 AC.
            text.push_back(static_cast<char>(0xE0 | (point >> 12)));
            text.push_back(static_cast<char>(0x80 | ((point >> 6) & 0x3F)));
            text.push_back(static_cast<char>(0x80 | (point & 0x3F)));
        } else {
            text.push_back(static_cast<char>(0xF0 | (point >> 18)));
            text.push_back(static_cast<char>(0x80 | ((point >> 12) & 0x3F)));
            text.push_back(static_cast<char>(0x80 | ((point >> 6) & 0x3F)));
            text.push_back(static_cast<char>(0x80 | (point & 0x3F)));
        }
    }
    return text;
}
