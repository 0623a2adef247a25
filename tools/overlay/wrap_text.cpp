#include "tools/overlay/wrap_text.h"

#include <algorithm>

#include "tools/overlay/fit_text.h"
#include "tools/overlay/longest_fit.h"
#include "tools/overlay/text_bitmap.h"
#include "tools/overlay/utf8.h"

namespace {

bool separates(char32_t point)
{
    return point <= 0x20 || (point >= 0x7F && point <= 0x9F);
}

struct Words {
    std::vector<std::u32string> words;
    bool more = false;  // text was left unread past them
};

// The words of the text, as many as `most` characters of them: every
// character that moves the pen takes a pixel at least, so more than a line's
// width in characters, four times over for marks that do not, never fits.
Words wordsOf(std::string_view utf8, std::size_t most)
{
    Words read;
    std::size_t characters = 0;
    std::u32string word;
    // Decoded a piece at a time, so a huge text is not decoded whole; a
    // piece ends before a lead byte, so no character is split between two.
    std::size_t at = 0;
    while (at < utf8.size()) {
        std::size_t end = std::min(utf8.size(), at + 4096);
        while (end < utf8.size() && (static_cast<unsigned char>(utf8[end]) & 0xC0) == 0x80 && end - at < 4100)
            ++end;
        for (const char32_t point : decodeUtf8(utf8.substr(at, end - at))) {
            if (separates(point)) {
                if (!word.empty())
                    read.words.push_back(std::move(word));
                word.clear();
                continue;
            }
            if (characters == most) {
                read.more = true;
                break;
            }
            ++characters;
            word.push_back(point);
        }
        if (read.more)
            break;
        at = end;
    }
    if (!word.empty())
        read.words.push_back(std::move(word));
    return read;
}

struct Measure {
    const Font& font;
    int pixelSize;
    int width;
    int operator()(const std::u32string& text) const { return measureText(font, text, pixelSize, width); }
    bool fits(const std::u32string& text) const { return (*this)(text) <= width; }
};

}  // namespace

std::vector<WrappedLine> wrapText(const Font& font, std::string_view utf8, int pixelSize, int width,
                                  std::size_t maxLines)
{
    std::vector<WrappedLine> wrapped;
    if (width <= 0 || pixelSize <= 0 || maxLines == 0)
        return wrapped;
    const Words read = wordsOf(utf8, maxLines * (static_cast<std::size_t>(width) * 4 + 1));
    const Measure measure{font, pixelSize, width};
    std::vector<std::u32string> lines;
    std::u32string line;
    std::size_t word = 0;
    std::u32string rest;  // of a word broken at a line's end
    bool cut = false;
    while (word < read.words.size() || !rest.empty()) {
        std::u32string next = rest.empty() ? read.words[word] : rest;
        const std::u32string joined = line.empty() ? next : line + U' ' + next;
        if (measure.fits(joined)) {
            line = joined;
            rest.clear();
            ++word;
            continue;
        }
        if (!line.empty()) {
            // The word starts the next line.
            if (lines.size() + 1 == maxLines) {
                line = joined;
                cut = true;
                break;
            }
            lines.push_back(std::move(line));
            line.clear();
            continue;
        }
        // A word wider than a line fills it and goes on in the next; a
        // character at least, so every line takes something.
        const std::size_t length = std::max<std::size_t>(
            1, longestFittingLength(next.size(), [&](std::size_t n) { return measure.fits(next.substr(0, n)); }));
        if (lines.size() + 1 == maxLines) {
            line = next;
            cut = true;
            break;
        }
        lines.push_back(next.substr(0, length));
        rest = next.substr(length);
        if (rest.empty())
            ++word;
    }
    if (!line.empty())
        lines.push_back(std::move(line));
    if ((cut || read.more) && !lines.empty())
        lines.back() = cutWithEllipsis(font, lines.back() + (cut ? U"" : U" "), pixelSize, width);
    for (const std::u32string& shown : lines)
        wrapped.push_back({encodeUtf8(shown), measure(shown)});
    return wrapped;
}
