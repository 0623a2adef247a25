/*
 * Supplies the text tests with an installed face, throwing the install advice when none loads, and
 * with long strings made by repeating a piece.
 */
#include "tests/overlay/text_fixture.h"

#include <optional>
#include <stdexcept>

Font installedFont(FontWeight weight)
{
    std::optional<Font> font = loadFirstFont(fontPaths(weight));
    if (!font)
        throw std::runtime_error(FONT_MISSING_ADVICE);  // GoogleTest fails the test with this
    return *font;
}

std::string repeated(const std::string& piece, std::size_t times)
{
    std::string text;
    // times of 0 gives an empty string.
    for (std::size_t i = 0; i < times; ++i)
        text += piece;
    return text;
}
