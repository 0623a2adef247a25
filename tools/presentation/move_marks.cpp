/*
 * Turns a move's annotation glyph numbers into the text shown after it. Each number is looked up
 * first among the move marks and then among the other symbols, keeping the first move mark and
 * each distinct other symbol in input order.
 */
#include "tools/presentation/move_marks.h"

#include <algorithm>
#include <string_view>

namespace {

struct GlyphSymbol {
    int nag;
    std::string_view symbol;
};

constexpr GlyphSymbol moveMarkSymbols[] = {{1, "!"}, {2, "?"}, {3, "!!"}, {4, "??"}, {5, "!?"}, {6, "?!"}};

// The glyphs for the position and the play, with their common symbols.
constexpr GlyphSymbol otherSymbols[] = {
    {7, "\u25a1"},        {10, "="},          {11, "="},          {13, "\u221e"},     {14, "\u2a72"},
    {15, "\u2a71"},       {16, "\u00b1"},     {17, "\u2213"},     {18, "+\u2212"},    {19, "\u2212+"},
    {22, "\u2a00"},       {23, "\u2a00"},     {32, "\u27f3"},     {33, "\u27f3"},     {36, "\u2192"},
    {37, "\u2192"},       {40, "\u2191"},     {41, "\u2191"},     {132, "\u21c6"},    {133, "\u21c6"},
    {146, "N"},
};

// Linear search; an empty view stands for a number the table lacks.
template <std::size_t N>
std::string_view symbolOf(const GlyphSymbol (&table)[N], int nag)
{
    const auto found = std::find_if(std::begin(table), std::end(table), [nag](const GlyphSymbol& entry) {
        return entry.nag == nag;
    });
    return found == std::end(table) ? std::string_view{} : found->symbol;
}

}  // namespace

std::string moveMarks(const std::vector<int>& nags)
{
    std::string_view mark;
    std::vector<std::string_view> others;
    for (const int nag : nags) {
        if (const std::string_view own = symbolOf(moveMarkSymbols, nag); !own.empty()) {
            // Only the first move mark counts: {2, 1} gives "?".
            if (mark.empty())
                mark = own;
        } else if (const std::string_view other = symbolOf(otherSymbols, nag);
                   !other.empty() && std::find(others.begin(), others.end(), other) == others.end()) {
            others.push_back(other);
        }
    }
    // With no move mark, the text begins with the space before the first symbol.
    std::string marks(mark);
    for (const std::string_view other : others)
        marks.append(" ").append(other);
    return marks;
}
