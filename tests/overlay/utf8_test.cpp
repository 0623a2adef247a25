/*
 * Tests decodeUtf8 on well-formed text, including a four-byte character and the empty string, and
 * on malformed bytes. Each malformed byte becomes one REPLACEMENT_CHARACTER and decoding goes on
 * at the next byte, so a good character after a bad lead byte still comes through, as with "x"
 * after a lone lead byte.
 */
#include <gtest/gtest.h>

#include "tools/overlay/utf8.h"

TEST(Utf8, DecodesTheCaptionsCharacters)
{
    struct Case {
        const char* text;
        std::u32string expected;
    };
    const Case cases[] = {
        {"Rd8#", U"Rd8#"},
        {"Morphy \xE2\x80\x93 Duke", U"Morphy \u2013 Duke"},
        {"\xC2\xBD-\xC2\xBD", U"\u00BD-\u00BD"},
        {"16\xE2\x80\xA6", U"16\u2026"},
        {"\xF0\x9F\x98\x80", U"\U0001F600"},
        {"", U""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(decodeUtf8(c.text), c.expected) << c.text;
}

TEST(Utf8, MalformedBytesBecomeOneReplacementEach)
{
    constexpr char32_t R = REPLACEMENT_CHARACTER;
    struct Case {
        std::string text;
        std::u32string expected;
    };
    // Overlong forms, surrogates and values past U+10FFFF are refused byte by byte, not as one
    // replacement per sequence: the surrogate's three bytes give three replacements.
    const Case cases[] = {
        {"a\xE2\x80", {U'a', R, R}},               // cut short at the end
        {"\xE2x", {R, U'x'}},                      // continuation missing
        {"\x80z", {R, U'z'}},                      // stray continuation
        {"\xC0\xAF", {R, R}},                      // overlong '/'
        {"\xE0\x80\xAF", {R, R, R}},               // overlong, three bytes
        {"\xED\xA0\x80", {R, R, R}},               // a surrogate
        {"\xF4\x90\x80\x80", {R, R, R, R}},        // past U+10FFFF
        {"\xFF", {R}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(decodeUtf8(c.text), c.expected);
}
