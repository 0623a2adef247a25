#include <gtest/gtest.h>

#include <string>

#include "tests/overlay/text_fixture.h"
#include "tools/overlay/text_bitmap.h"
#include "tools/overlay/utf8.h"
#include "tools/overlay/wrap_text.h"

namespace {

bool endsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

std::string withoutEllipsis(std::string text)
{
    if (endsWith(text, ELLIPSIS))
        text.resize(text.size() - ELLIPSIS.size());
    return text;
}

std::string joined(const std::vector<WrappedLine>& lines)
{
    std::string text;
    for (const WrappedLine& line : lines)
        text += (text.empty() ? "" : " ") + line.text;
    return text;
}

// "Ça a été très bien joué — ♞f3 Ångström"
const std::string ACCENTED = "\xC3\x87" "a a \xC3\xA9t\xC3\xA9 tr\xC3\xA8s bien jou\xC3\xA9 \xE2\x80\x94 "
                             "\xE2\x99\x9E" "f3 \xC3\x85ngstr\xC3\xB6m";

constexpr int SIZE = 18;
constexpr int WIDTH = 300;
constexpr std::size_t LINES = 3;

}  // namespace

// Every line fits the width as drawn, its width the one reported; what is
// kept reads as the text did; a text cut short ends in an ellipsis.
TEST(WrapText, LinesFitTheWidthAndKeepTheTextInOrder)
{
    const Font font = installedFont(FontWeight::Regular);
    const std::string sentence = "The only move that keeps the balance, as the knight cannot be taken. ";
    struct Case {
        std::string name;
        std::string text;
        std::size_t lines;  // expected; 0: as many as the width makes
        bool cut;
        std::string kept;  // the text the lines read, less the ellipsis
    };
    const Case cases[] = {
        {"short", "The only move", 1, false, "The only move"},
        {"spaces and controls between words", "  One\ttwo\n\nthree\x01" "four\xC2\x85" "five  ", 1, false,
         "One two three four five"},
        {"long", repeated(sentence, 12), LINES, true, ""},
        {"accented letters and symbols", ACCENTED, 0, false, ACCENTED},
        {"two lines", repeated("word ", 8), 2, false, repeated("word ", 7) + "word"},
    };
    for (const Case& c : cases) {
        const std::vector<WrappedLine> lines = wrapText(font, c.text, SIZE, WIDTH, LINES);
        ASSERT_FALSE(lines.empty()) << c.name;
        EXPECT_LE(lines.size(), LINES) << c.name;
        if (c.lines > 0) {
            EXPECT_EQ(lines.size(), c.lines) << c.name;
        }
        for (const WrappedLine& line : lines) {
            const int drawn = rasteriseText(font, line.text, SIZE).width;
            EXPECT_LE(drawn, WIDTH) << c.name << ": " << line.text;
            EXPECT_EQ(line.width, drawn) << c.name;
            EXPECT_FALSE(line.text.empty()) << c.name;
            EXPECT_EQ(line.text.find_first_of("\t\n\x01"), std::string::npos) << c.name;
            EXPECT_EQ(line.text.find("\xC2\x85"), std::string::npos) << c.name;
        }
        EXPECT_EQ(endsWith(lines.back().text, ELLIPSIS), c.cut) << c.name;
        if (!c.kept.empty()) {
            EXPECT_EQ(joined(lines), c.kept) << c.name;
        }
        if (c.cut) {
            // The lines read as the start of the text, words whole but the last.
            const std::string kept = withoutEllipsis(joined(lines));
            std::string text = repeated(sentence, 12);
            EXPECT_EQ(text.substr(0, kept.size()), kept) << c.name;
            // Full lines: adding the next word would not have fitted.
            EXPECT_GT(lines[0].width, WIDTH * 2 / 3) << c.name;
        }
    }
}

// Words go whole onto the next line: a line never ends inside a word that
// would have fitted the next one.
TEST(WrapText, BreaksBetweenWords)
{
    const Font font = installedFont(FontWeight::Regular);
    const std::vector<WrappedLine> lines = wrapText(font, repeated("alpha beta gamma ", 8), SIZE, WIDTH, 10);
    ASSERT_GE(lines.size(), 2u);
    for (const WrappedLine& line : lines) {
        EXPECT_NE(line.text.front(), ' ');
        EXPECT_NE(line.text.back(), ' ');
        for (std::size_t start = 0; start < line.text.size();) {
            const std::size_t end = std::min(line.text.find(' ', start), line.text.size());
            const std::string word = line.text.substr(start, end - start);
            EXPECT_TRUE(word == "alpha" || word == "beta" || word == "gamma") << word;
            start = end + 1;
        }
    }
}

// A word longer than a line fills lines of its own, broken where each ends,
// and is cut with an ellipsis past the last line.
TEST(WrapText, AWordLongerThanALineIsBrokenAtTheLinesEnd)
{
    const Font font = installedFont(FontWeight::Regular);
    const std::string word = repeated("W", 200);
    const std::vector<WrappedLine> lines = wrapText(font, "Then " + word, SIZE, WIDTH, LINES);
    ASSERT_EQ(lines.size(), LINES);
    EXPECT_EQ(lines[0].text, "Then");
    std::string broken;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        EXPECT_LE(rasteriseText(font, lines[i].text, SIZE).width, WIDTH);
        broken += withoutEllipsis(lines[i].text);
    }
    EXPECT_EQ(word.substr(0, broken.size()), broken);
    EXPECT_TRUE(endsWith(lines.back().text, ELLIPSIS));
    // The broken line is full: one more letter would not fit.
    EXPECT_GT(rasteriseText(font, lines[1].text + "W", SIZE).width, WIDTH);

    // A short word long enough alone fits without a break.
    const std::vector<WrappedLine> fitting = wrapText(font, repeated("W", 5), SIZE, WIDTH, LINES);
    ASSERT_EQ(fitting.size(), 1u);
    EXPECT_EQ(fitting[0].text, repeated("W", 5));
}

// Nothing to show gives no lines; huge or hostile text stays within its
// lines, each as narrow as the width, its text bounded.
TEST(WrapText, EmptyControlAndHugeTextsAreBounded)
{
    const Font font = installedFont(FontWeight::Regular);
    for (const std::string& text : {std::string(), std::string(20000, '\x01'), repeated("\t\n\x7f \xC2\x9F", 4000)})
        EXPECT_TRUE(wrapText(font, text, SIZE, WIDTH, LINES).empty()) << text.size();
    const std::string huge[] = {
        repeated("Lorem ipsum dolor sit amet ", 740),  // 20,000 characters
        repeated("i", 20000),
        repeated("\xE2\x80\x8B", 20000),  // zero-width spaces: no pen movement
        repeated("\xFF\xFE", 10000),      // not UTF-8
    };
    for (const std::string& text : huge) {
        const std::vector<WrappedLine> lines = wrapText(font, text, SIZE, WIDTH, LINES);
        ASSERT_FALSE(lines.empty());
        EXPECT_LE(lines.size(), LINES);
        std::size_t characters = 0;
        for (const WrappedLine& line : lines) {
            EXPECT_LE(rasteriseText(font, line.text, SIZE).width, WIDTH);
            characters += decodeUtf8(line.text).size();
        }
        // What could fit the lines: a pixel a character, four times over for marks that take none.
        EXPECT_LE(characters, LINES * (static_cast<std::size_t>(WIDTH) * 4 + 2));
        EXPECT_TRUE(endsWith(lines.back().text, ELLIPSIS)) << text.substr(0, 20);
    }
    // Sizes and widths that make no line.
    EXPECT_TRUE(wrapText(font, "text", SIZE, 0, LINES).empty());
    EXPECT_TRUE(wrapText(font, "text", 0, WIDTH, LINES).empty());
    EXPECT_TRUE(wrapText(font, "text", SIZE, WIDTH, 0).empty());
}
