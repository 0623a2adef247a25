#include "chess/pgn_reader.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <utility>

namespace tovarune::chess {

namespace {

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view whitespace = " \t\r\n\v\f";
constexpr std::string_view delimiters = "{}()[];$";
constexpr std::size_t readChunk = 64 * 1024;
// What a kept move costs beyond its letters, so that a flood of one-letter
// moves is bounded as well.
constexpr std::size_t moveOverhead = sizeof(std::string);

bool isWhitespace(int c) { return c != EOF && whitespace.find(static_cast<char>(c)) != std::string_view::npos; }
bool isDelimiter(int c) { return delimiters.find(static_cast<char>(c)) != std::string_view::npos; }
bool isDigit(int c) { return c >= '0' && c <= '9'; }
constexpr int maxNag = 255;

// A harmless flaw, each once for a game.
void addWarning(std::vector<std::string>& warnings, std::string warning)
{
    if (std::find(warnings.begin(), warnings.end(), warning) == warnings.end())
        warnings.push_back(std::move(warning));
}

bool isResult(std::string_view token) { return token == "1-0" || token == "0-1" || token == "1/2-1/2" || token == "*"; }

std::string sizeText(std::size_t bytes)
{
    return bytes >= 1024 * 1024 ? std::to_string(bytes / (1024 * 1024)) + " MB" : std::to_string(bytes / 1024) + " kB";
}

}  // namespace

PgnReader::PgnReader(std::FILE* file, std::string name) : file_(file), name_(std::move(name)) {}

PgnReader::PgnReader(std::string_view text, std::string name)
    : name_(std::move(name)), buffer_(text), endOfInput_(true)
{
}

// Makes `count` unread bytes available when the input still has them.
bool PgnReader::fill(std::size_t count)
{
    if (buffer_.size() - pos_ >= count)
        return true;
    if (endOfInput_)
        return false;
    buffer_.erase(0, pos_);
    pos_ = 0;
    while (buffer_.size() < count && !endOfInput_) {
        char chunk[readChunk];
        const std::size_t read = std::fread(chunk, 1, sizeof chunk, file_);
        buffer_.append(chunk, read);
        if (read < sizeof chunk) {
            endOfInput_ = true;
            if (std::ferror(file_))
                fail("cannot read " + name_ + ": " + std::strerror(errno));
        }
    }
    return buffer_.size() - pos_ >= count;
}

// Line ends come out as '\n' whatever their form.
int PgnReader::peek()
{
    if (!fill(1))
        return EOF;
    const auto c = static_cast<unsigned char>(buffer_[pos_]);
    return c == '\r' ? '\n' : c;
}

int PgnReader::get()
{
    if (!fill(1))
        return EOF;
    int c = static_cast<unsigned char>(buffer_[pos_++]);
    if (c == '\r') {
        if (fill(1) && buffer_[pos_] == '\n')
            ++pos_;
        c = '\n';
    }
    lineStart_ = c == '\n';
    if (lineStart_)
        ++line_;
    return c;
}

void PgnReader::fail(std::string message)
{
    if (error_.empty())
        error_ = std::move(message);
    endOfInput_ = true;
    buffer_.clear();
    pos_ = 0;
}

void PgnReader::note(std::string message)
{
    if (!game_.problem)
        game_.problem = PgnProblem{std::move(message), game_.moves.size()};
}

// Counts text the game keeps against its bound.
bool PgnReader::keep(std::size_t bytes)
{
    gameBytes_ += bytes;
    if (gameBytes_ > MAX_PGN_GAME_BYTES)
        fail(name_ + ", line " + std::to_string(line_) + ": a game larger than " + sizeText(MAX_PGN_GAME_BYTES) +
             ", not PGN text");
    return error_.empty();
}

void PgnReader::skipByteOrderMark()
{
    if (fill(byteOrderMark.size()) && std::string_view(buffer_).substr(pos_).starts_with(byteOrderMark))
        pos_ += byteOrderMark.size();
}

void PgnReader::skipLine()
{
    int c = get();
    while (c != EOF && c != '\n')
        c = get();
}

// Within a tag pair, which never spans lines.
void PgnReader::skipBlanks()
{
    while (peek() == ' ' || peek() == '\t')
        get();
}

// [Name "value"], with \" and \\ escaped inside the value; a flawed one is
// skipped to the end of its line, so the moves below it are still read.
std::optional<TagPair> PgnReader::readTag()
{
    get();
    skipBlanks();
    TagPair tag;
    while (std::isalnum(peek()) || peek() == '_') {
        tag.name += static_cast<char>(get());
        if (tag.name.size() > MAX_PGN_TOKEN_BYTES)
            return std::nullopt;
    }
    skipBlanks();
    if (tag.name.empty() || peek() != '"')
        return std::nullopt;
    get();
    while (true) {
        int c = peek();
        if (c == EOF || c == '\n' || tag.value.size() > MAX_PGN_TOKEN_BYTES)
            return std::nullopt;
        get();
        if (c == '"')
            break;
        if (c == '\\' && (peek() == '"' || peek() == '\\'))
            c = get();
        tag.value += static_cast<char>(c);
    }
    skipBlanks();
    if (peek() != ']')
        return std::nullopt;
    get();
    return tag;
}

void PgnReader::readTagPair()
{
    if (inMovetext_) {
        // The tag opens the next game.
        finish();
        return;
    }
    gameStarted_ = true;
    // What was said before the tags is not about this game's moves.
    game_.introduction.clear();
    std::optional<TagPair> tag = readTag();
    if (tag) {
        if (keep(tag->name.size() + tag->value.size() + moveOverhead))
            game_.tags.push_back(std::move(*tag));
        return;
    }
    note("malformed tag pair");
    skipLine();
}

// The main line's comments are kept; a variation's are read past.
void PgnReader::readComment()
{
    get();
    const bool kept = depth_ == 0;
    std::string comment;
    for (std::size_t length = 0;; ++length) {
        const int c = get();
        if (c == '}')
            break;
        if (c == EOF) {
            note("comment not closed");
            return;
        }
        if (length == MAX_PGN_COMMENT_BYTES) {
            fail(name_ + ", line " + std::to_string(line_) + ": a comment longer than " +
                 sizeText(MAX_PGN_COMMENT_BYTES) + ", not PGN text");
            return;
        }
        if (kept)
            comment += static_cast<char>(c);
    }
    if (kept)
        keepComment(std::move(comment));
}

// A comment is about the move before it; one before the first move introduces the game.
void PgnReader::keepComment(std::string comment)
{
    if (!keep(comment.size() + moveOverhead))
        return;
    std::vector<std::string>& comments = game_.moves.empty() ? game_.introduction : game_.notes.back().comments;
    comments.push_back(std::move(comment));
}

// "$14"; numbers past the standard's 255 are read and dropped.
void PgnReader::readGlyph()
{
    get();
    // "$-1" or a bare "$": the mark is left out, not the game.
    if (!isDigit(peek())) {
        std::string glyph = "$";
        if (peek() == '-' || peek() == '+')
            glyph += static_cast<char>(get());
        while (isDigit(peek())) {
            const char digit = static_cast<char>(get());
            if (glyph.size() < 8)
                glyph += digit;
        }
        addWarning(game_.warnings, "'" + glyph + "' is not a glyph's number, skipped");
        return;
    }
    int nag = 0;
    while (isDigit(peek()))
        nag = std::min(nag * 10 + (get() - '0'), maxNag + 1);
    if (nag <= maxNag)
        keepGlyph(nag);
}

// A glyph annotates the main-line move before it; $0 says nothing.
void PgnReader::keepGlyph(int nag)
{
    if (nag != 0 && depth_ == 0 && !game_.moves.empty() && keep(sizeof nag))
        game_.notes.back().nags.push_back(nag);
}

void PgnReader::readToken(std::string& token)
{
    while (peek() != EOF && !isWhitespace(peek()) && !isDelimiter(peek())) {
        if (token.size() == MAX_PGN_TOKEN_BYTES) {
            fail(name_ + ", line " + std::to_string(line_) + ": a word longer than " + sizeText(MAX_PGN_TOKEN_BYTES) +
                 ", not PGN text");
            return;
        }
        token += static_cast<char>(get());
    }
}

void PgnReader::takeToken(std::string_view token)
{
    // A move number ("12", "12.", "12...") may run straight into the move.
    while (true) {
        std::size_t digits = 0;
        while (digits < token.size() && isDigit(token[digits]))
            ++digits;
        if (digits == 0 || (digits < token.size() && token[digits] != '.'))
            break;
        token.remove_prefix(digits);
        while (token.starts_with('.'))
            token.remove_prefix(1);
        if (token.empty())
            return;
    }
    if (token.find_first_not_of(".!?") == std::string_view::npos) {
        // A move mark standing apart from its move: "e4 !?".
        keepGlyph(glyphNag(token));
        return;
    }

    gameStarted_ = inMovetext_ = true;
    if (depth_ > 0)
        return;
    if (isResult(token)) {
        game_.result = token;
        finishAfterResult();
        return;
    }
    if (!keep(token.size() + moveOverhead))
        return;
    game_.moves.emplace_back(token);
    game_.notes.emplace_back();
    // The mark is kept in the move's text too: the move is judged as written.
    keepGlyph(glyphNag(token.substr(token.find_last_not_of("!?") + 1)));
}

void PgnReader::readSymbol()
{
    std::string token;
    readToken(token);
    if (error_.empty())
        takeToken(token);
}

void PgnReader::finish()
{
    if (depth_ > 0)
        note("variation not closed");
    gameDone_ = true;
}

// A closing bracket right after a result opens nothing in the next game: it
// is the end of this one, skipped with a warning.
void PgnReader::finishAfterResult()
{
    finish();
    while (true) {
        const int c = peek();
        if (isWhitespace(c)) {
            get();
            continue;
        }
        if (c != '}' && c != ']' && c != ')')
            return;
        get();
        addWarning(game_.warnings, std::string("stray '") + static_cast<char>(c) + "' after the result, skipped");
    }
}

void PgnReader::readNext()
{
    const int c = peek();
    if (isWhitespace(c)) {
        get();
    } else if (c == '%' && lineStart_) {
        skipLine();
    } else if (c == ';') {
        skipLine();
    } else if (c == '{') {
        readComment();
    } else if (c == '[') {
        readTagPair();
    } else if (c == '(') {
        ++depth_;
        gameStarted_ = inMovetext_ = true;
        get();
    } else if (c == ')') {
        if (depth_ == 0)
            note("')' without a matching '('");
        else
            --depth_;
        get();
    } else if (c == '$') {
        readGlyph();
    } else if (c == '}' || c == ']') {
        note(std::string("stray '") + static_cast<char>(c) + "'");
        get();
    } else {
        readSymbol();
    }
}

std::optional<PgnGame> PgnReader::next()
{
    if (!started_) {
        started_ = true;
        skipByteOrderMark();
    }
    game_ = {};
    gameBytes_ = 0;
    gameStarted_ = inMovetext_ = gameDone_ = false;
    depth_ = 0;
    while (!gameDone_ && error_.empty() && peek() != EOF)
        readNext();
    if (!error_.empty())
        return std::nullopt;
    if (!gameDone_)
        finish();
    if (!gameStarted_)
        return std::nullopt;
    return std::move(game_);
}

std::vector<PgnGame> readPgn(std::string_view text)
{
    PgnReader reader(text);
    std::vector<PgnGame> games;
    while (std::optional<PgnGame> game = reader.next())
        games.push_back(std::move(*game));
    return games;
}

std::optional<std::string> tagValue(const PgnGame& game, std::string_view name)
{
    for (const TagPair& tag : game.tags)
        if (tag.name == name)
            return tag.value;
    return std::nullopt;
}

int glyphNag(std::string_view mark)
{
    constexpr std::string_view marks[] = {"!", "?", "!!", "??", "!?", "?!"};
    for (int i = 0; i < 6; ++i)
        if (mark == marks[i])
            return i + 1;
    return 0;
}

}  // namespace tovarune::chess
