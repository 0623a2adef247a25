/*
 * Splits PGN text into games, one leading character at a time: readNext picks a handler, and the
 * handlers move `pos` forward and fill the current game. A game ends at a top-level result token,
 * at a tag pair that follows movetext, or at the end of the text. Only tags, top-level moves and
 * the result are kept; comments, glyphs, move numbers, escape lines and every token inside a
 * variation are skipped. The first problem in each game is noted with the number of moves read
 * before it.
 */
#include "tools/pgn/pgn_reader.h"

#include <cctype>
#include <utility>

namespace tovarune::chess {

namespace {

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view whitespace = " \t\r\n\v\f";
constexpr std::string_view delimiters = "{}()[];$";

struct Reader {
    std::string_view text;
    std::size_t pos = 0;
    std::vector<PgnGame> games;
    PgnGame game;
    bool started = false;     // the current game has tags or movetext
    bool inMovetext = false;  // a move, variation or result follows its tags
    int depth = 0;            // variations open
};

bool isWhitespace(char c) { return whitespace.find(c) != std::string_view::npos; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isResult(std::string_view token) { return token == "1-0" || token == "0-1" || token == "1/2-1/2" || token == "*"; }

// Only the first problem is kept, with the moves read so far: a stray ')' after three moves
// records 3.
void note(Reader& reader, std::string message)
{
    if (!reader.game.problem)
        reader.game.problem = PgnProblem{std::move(message), reader.game.moves.size()};
}

// A game with neither tags nor movetext is dropped, so blank text or text that only closes a game
// yields no extra game.
void finishGame(Reader& reader)
{
    if (reader.depth > 0)
        note(reader, "variation not closed");
    if (reader.started)
        reader.games.push_back(std::move(reader.game));
    reader.game = {};
    reader.started = reader.inMovetext = false;
    reader.depth = 0;
}

void skipLine(Reader& reader)
{
    const std::size_t end = reader.text.find('\n', reader.pos);
    reader.pos = end == std::string_view::npos ? reader.text.size() : end + 1;
}

// Within a tag pair, which never spans lines.
void skipBlanks(Reader& reader)
{
    while (reader.pos < reader.text.size() && (reader.text[reader.pos] == ' ' || reader.text[reader.pos] == '\t'))
        ++reader.pos;
}

// [Name "value"], with \" and \\ escaped inside the value; a flawed one is
// skipped to the end of its line, so the moves below it are still read.
std::optional<TagPair> readTag(Reader& reader)
{
    const std::string_view text = reader.text;
    // Steps over the '['; a failed read returns with `pos` mid-line, and readTagPair skips the
    // rest of that line.
    ++reader.pos;
    skipBlanks(reader);
    TagPair tag;
    while (reader.pos < text.size() &&
           (std::isalnum(static_cast<unsigned char>(text[reader.pos])) || text[reader.pos] == '_'))
        tag.name += text[reader.pos++];
    skipBlanks(reader);
    if (tag.name.empty() || reader.pos >= text.size() || text[reader.pos] != '"')
        return std::nullopt;
    ++reader.pos;
    while (true) {
        if (reader.pos >= text.size() || text[reader.pos] == '\n')
            return std::nullopt;
        char c = text[reader.pos++];
        if (c == '"')
            break;
        if (c == '\\' && reader.pos < text.size() && (text[reader.pos] == '"' || text[reader.pos] == '\\'))
            c = text[reader.pos++];
        tag.value += c;
    }
    skipBlanks(reader);
    if (reader.pos >= text.size() || text[reader.pos] != ']')
        return std::nullopt;
    ++reader.pos;
    return tag;
}

void readTagPair(Reader& reader)
{
    // A tag after movetext starts a new game, so a game missing its result is still ended here.
    if (reader.inMovetext)
        finishGame(reader);
    // Set even for a malformed tag, so a game made only of broken tags is still kept with its
    // problem.
    reader.started = true;
    if (std::optional<TagPair> tag = readTag(reader)) {
        reader.game.tags.push_back(std::move(*tag));
        return;
    }
    note(reader, "malformed tag pair");
    skipLine(reader);
}

void readComment(Reader& reader)
{
    // Comments do not nest: the first '}' ends one, and an unclosed one swallows the rest of the
    // text.
    const std::size_t end = reader.text.find('}', reader.pos);
    if (end == std::string_view::npos) {
        note(reader, "comment not closed");
        reader.pos = reader.text.size();
        return;
    }
    reader.pos = end + 1;
}

void readGlyph(Reader& reader)
{
    ++reader.pos;
    const std::size_t start = reader.pos;
    while (reader.pos < reader.text.size() && isDigit(reader.text[reader.pos]))
        ++reader.pos;
    if (reader.pos == start)
        note(reader, "'$' without a number");
}

void readSymbol(Reader& reader)
{
    const std::size_t start = reader.pos;
    std::size_t end = start;
    // '.' is no delimiter, so "12.e4" arrives as one token and is split below.
    while (end < reader.text.size() && !isWhitespace(reader.text[end]) &&
           delimiters.find(reader.text[end]) == std::string_view::npos)
        ++end;
    const std::string_view token = reader.text.substr(start, end - start);

    // A move number ("12", "12.", "12...") may run straight into the move.
    std::size_t digits = 0;
    while (digits < token.size() && isDigit(token[digits]))
        ++digits;
    // For "12...Nf3", digits is 2 and token[2] is '.', so `pos` moves past the dots to 'N' and the
    // next call reads "Nf3". For "1-0", token[1] is '-', so it falls through as a result.
    if (digits > 0 && (digits == token.size() || token[digits] == '.')) {
        reader.pos = start + digits;
        while (reader.pos < end && reader.text[reader.pos] == '.')
            ++reader.pos;
        return;
    }
    reader.pos = end;
    // A token made only of '.', '!' and '?', such as "..." or "!?", is skipped and does not start
    // a game.
    if (token.find_first_not_of(".!?") == std::string_view::npos)
        return;

    reader.started = reader.inMovetext = true;
    // Inside a variation nothing is recorded, not even a result token.
    if (reader.depth > 0)
        return;
    if (isResult(token)) {
        reader.game.result = token;
        finishGame(reader);
        return;
    }
    reader.game.moves.emplace_back(token);
}

void readNext(Reader& reader)
{
    const std::string_view text = reader.text;
    const char c = text[reader.pos];
    // A '%' escape is honoured only at the start of a line; elsewhere it is read as a symbol.
    const bool lineStart = reader.pos == 0 || text[reader.pos - 1] == '\n';
    if (isWhitespace(c)) {
        ++reader.pos;
    } else if (c == '%' && lineStart) {
        skipLine(reader);
    } else if (c == ';') {
        skipLine(reader);
    } else if (c == '{') {
        readComment(reader);
    } else if (c == '[') {
        readTagPair(reader);
    } else if (c == '(') {
        ++reader.depth;
        reader.started = reader.inMovetext = true;
        ++reader.pos;
    } else if (c == ')') {
        if (reader.depth == 0)
            note(reader, "')' without a matching '('");
        else
            --reader.depth;
        ++reader.pos;
    } else if (c == '$') {
        readGlyph(reader);
    } else if (c == '}' || c == ']') {
        note(reader, std::string("stray '") + c + "'");
        ++reader.pos;
    } else {
        readSymbol(reader);
    }
}

}  // namespace

std::vector<PgnGame> readPgn(std::string_view text)
{
    // A UTF-8 byte order mark is dropped, so a first tag is still seen at a line start.
    if (text.starts_with(byteOrderMark))
        text.remove_prefix(byteOrderMark.size());
    Reader reader;
    reader.text = text;
    while (reader.pos < text.size())
        readNext(reader);
    // A game that reaches the end of the text without a result is kept, with an empty result.
    finishGame(reader);
    return std::move(reader.games);
}

std::optional<std::string> tagValue(const PgnGame& game, std::string_view name)
{
    // The first tag with that name wins; no match gives nullopt rather than an empty string.
    for (const TagPair& tag : game.tags)
        if (tag.name == name)
            return tag.value;
    return std::nullopt;
}

}  // namespace tovarune::chess
