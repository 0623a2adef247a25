#pragma once

#include <cstddef>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tovarune::chess {

struct TagPair {
    std::string name;
    std::string value;
};

// A flaw in a game's text. `ply` counts the main-line moves read before it.
struct PgnProblem {
    std::string message;
    std::size_t ply = 0;
};

// What the text says about one main-line move besides the move itself.
struct PgnMoveNotes {
    std::vector<int> nags;              // "$3", or the glyph written after the move ("!!" is 3)
    std::vector<std::string> comments;  // the {comments} after it, as written
    friend bool operator==(const PgnMoveNotes&, const PgnMoveNotes&) = default;
};

struct PgnGame {
    std::vector<TagPair> tags;
    std::vector<std::string> introduction;  // the {comments} between the tags and the first move
    std::vector<std::string> moves;         // main-line moves as written, in order
    std::vector<PgnMoveNotes> notes;        // one for each move, in the same order
    std::string result;                 // the movetext's closing marker; empty when missing
    std::optional<PgnProblem> problem;  // the first flaw met, if any
    std::vector<std::string> warnings;  // harmless flaws that were skipped
};

// Bounds that no real PGN text comes near: past them the input is refused, so
// an endless device or a binary file cannot exhaust memory.
inline constexpr std::size_t MAX_PGN_TOKEN_BYTES = 64 * 1024;       // a move, tag name or tag value
inline constexpr std::size_t MAX_PGN_COMMENT_BYTES = 1024 * 1024;   // one {comment}
inline constexpr std::size_t MAX_PGN_GAME_BYTES = 16 * 1024 * 1024; // the tags and moves a game keeps

// Reads the games of a PGN text one at a time, so a database of any size
// takes the memory of one game. The main line's comments and numeric
// annotation glyphs are kept with the move before them; variations (their
// comments too) and move numbers are dropped; moves are kept as written and
// judged later, against the position. Flaws in one game do not affect the others.
// LF, CRLF and lone CR line ends read alike; a leading UTF-8 byte order mark
// is skipped.
class PgnReader {
public:
    // Reads from `file`, which stays open and owned by the caller; `name`
    // names the input in error messages.
    PgnReader(std::FILE* file, std::string name);
    explicit PgnReader(std::string_view text, std::string name = "the text");

    // The next game; nothing at the end of the input, or when reading
    // stopped on an error.
    std::optional<PgnGame> next();

    // Why reading stopped early (a read error, or text past the bounds
    // above); empty at a clean end.
    const std::string& error() const { return error_; }

private:
    int peek();
    int get();
    bool fill(std::size_t count);
    void fail(std::string message);
    void note(std::string message);
    bool keep(std::size_t bytes);
    void skipLine();
    void skipBlanks();
    void skipByteOrderMark();
    std::optional<TagPair> readTag();
    void readTagPair();
    void readComment();
    void keepComment(std::string comment);
    void readGlyph();
    void keepGlyph(int nag);
    void readSymbol();
    void readToken(std::string& token);
    void takeToken(std::string_view token);
    void finish();
    void finishAfterResult();
    void readNext();

    std::FILE* file_ = nullptr;
    std::string name_ = "the text";
    std::string buffer_;
    std::size_t pos_ = 0;
    bool endOfInput_ = false;
    bool started_ = false;      // the input's first bytes have been looked at
    std::size_t line_ = 1;
    bool lineStart_ = true;
    std::string error_;

    PgnGame game_;
    std::size_t gameBytes_ = 0;
    bool gameStarted_ = false;  // the current game has tags or movetext
    bool inMovetext_ = false;   // a move, variation or result follows its tags
    bool gameDone_ = false;     // the current game is complete
    int depth_ = 0;             // variations open
};

// Every game of a PGN text, in order, up to the end or to text past the bounds.
std::vector<PgnGame> readPgn(std::string_view text);

// The value of the first tag with this name.
std::optional<std::string> tagValue(const PgnGame& game, std::string_view name);

// The glyph that "!", "?", "!!", "??", "!?" and "?!" stand for; 0 for any other text.
int glyphNag(std::string_view mark);

}  // namespace tovarune::chess
