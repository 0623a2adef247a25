/*
 * Writes a game back as PGN with the engine's analysis folded in. Tags are copied, and any old
 * accuracy tags are replaced by fresh ones from sideAccuracy. The movetext is built word by word
 * in a Movetext that wraps at LINE_WIDTH, each move followed by its glyphs and then its comments.
 * Those comments get the evaluation set by setEvaluation and, after an error, the better move.
 * Moves, notes and verdicts are matched by index, and the converted moves decide the count.
 */
#include "tools/engine/analysed_pgn.h"

#include "chess/pgn_reader.h"
#include "tools/engine/accuracy.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace tovarune::engine {

namespace {

constexpr std::size_t LINE_WIDTH = 79;
constexpr std::string_view EVAL_COMMAND = "[%eval ";

// The glyph a move's text ends in ("Bg4?!" is 6); 0 for none.
int suffixGlyph(std::string_view move)
{
    // Takes the trailing run of '!' and '?': "Bg4?!" gives "?!", which glyphNag maps; a text made
    // only of marks is passed whole.
    const std::size_t end = move.find_last_not_of("!?");
    return chess::glyphNag(end == std::string_view::npos ? move : move.substr(end + 1));
}

std::string tagLine(const std::string& name, const std::string& given)
{
    std::string value;
    // Backslash and double quote get a backslash before them, as a PGN string needs.
    for (const char c : given) {
        if (c == '"' || c == '\\')
            value += '\\';
        value += c;
    }
    return "[" + name + " \"" + value + "\"]\n";
}

// Movetext in lines of at most LINE_WIDTH characters, broken between words.
struct Movetext {
    std::string text;
    std::size_t lineLength = 0;
};

void addWord(Movetext& movetext, const std::string& word)
{
    // Example: at line length 75, a 4-character word needs 75 + 1 + 4 = 80 > 79 columns, so it
    // starts a new line; a word at the start of a line is written as it is, however long.
    if (movetext.lineLength > 0 && movetext.lineLength + 1 + word.size() > LINE_WIDTH) {
        movetext.text += '\n';
        movetext.lineLength = 0;
    } else if (movetext.lineLength > 0) {
        movetext.text += ' ';
        ++movetext.lineLength;
    }
    movetext.text += word;
    movetext.lineLength += word.size();
}

// A comment in braces, its words as written; a command in brackets stays
// on one line, so readers that look for "[%eval " find it.
void addComment(Movetext& movetext, const std::string& comment)
{
    std::vector<std::string> words;
    bool inCommand = false;
    std::size_t at = 0;
    // The comment is split on whitespace, and inside a "[%" command the words are glued back with
    // single spaces into one word, so addWord never breaks a line inside the command.
    while (at < comment.size()) {
        const std::size_t start = comment.find_first_not_of(" \t\r\n", at);
        if (start == std::string::npos)
            break;
        const std::size_t end = std::min(comment.find_first_of(" \t\r\n", start), comment.size());
        const std::string word = comment.substr(start, end - start);
        if (inCommand && !words.empty())
            words.back() += ' ' + word;
        else
            words.push_back(word);
        if (word.find("[%") != std::string::npos)
            inCommand = true;
        // A word holding ']' ends the command unless a later "[%" opens another one after its last
        // ']', so the word "0.3][%cal" stays inside a command.
        if (word.find(']') != std::string::npos)
            inCommand = word.rfind("[%") != std::string::npos && word.rfind("[%") > word.rfind(']');
        at = end;
    }
    // An empty or blank comment is kept as "{}" so it is not lost.
    if (words.empty()) {
        addWord(movetext, "{}");
        return;
    }
    // The braces are attached to the first and last words so that neither stands alone at a line
    // break.
    words.front().insert(0, "{");
    words.back() += '}';
    for (const std::string& word : words)
        addWord(movetext, word);
}

// The comment's [%eval] command set to `value`: one written already is
// replaced, unless it says the same; the first comment takes a new one.
void setEvaluation(std::vector<std::string>& comments, const Evaluation& value)
{
    const std::string command = std::string(EVAL_COMMAND) + evalText(value) + "]";
    for (std::string& comment : comments) {
        // Only the first comment holding a complete "[%eval …]" is changed; once one is found, no
        // new command is added.
        const std::size_t start = comment.find(EVAL_COMMAND);
        if (start == std::string::npos)
            continue;
        const std::size_t end = comment.find(']', start);
        if (end == std::string::npos)
            continue;
        const std::string old = comment.substr(start + EVAL_COMMAND.size(), end - start - EVAL_COMMAND.size());
        // A value that parses equal to the new one is left as it was written.
        if (parseEvalText(old) != value)
            comment.replace(start, end + 1 - start, command);
        return;
    }
    // Without an existing command, the new one goes in front of the first comment, or becomes the
    // only comment.
    if (comments.empty())
        comments.push_back(command);
    else
        comments.front().insert(0, command + " ");
}

std::string squaresOf(const chess::Move& move)
{
    return chess::squareName(move.from) + chess::squareName(move.to);
}

std::string accuracyText(double accuracy)
{
    char text[16];
    // One decimal place: 93.44 is written as "93.4".
    std::snprintf(text, sizeof text, "%.1f", accuracy);
    return text;
}

bool isAccuracyTag(const std::string& name)
{
    return name == "WhiteAccuracy" || name == "BlackAccuracy";
}

}  // namespace

std::string analysedPgn(const chess::PgnGame& game, const chess::ConvertedGame& converted,
                        const GameAnalysis& analysis)
{
    std::string text;
    // Old accuracy tags are dropped so that only the new values, written after the other tags,
    // stand.
    for (const chess::TagPair& tag : game.tags)
        if (!isAccuracyTag(tag.name))
            text += tagLine(tag.name, tag.value);
    for (const chess::Color side : {chess::Color::White, chess::Color::Black})
        if (const std::optional<double> accuracy = sideAccuracy(converted.moves, analysis.positions, side))
            text += tagLine(side == chess::Color::White ? "WhiteAccuracy" : "BlackAccuracy", accuracyText(*accuracy));
    text += '\n';
    Movetext movetext;
    for (const std::string& comment : game.introduction)
        addComment(movetext, comment);
    // After any comment, and for a first move by Black, Black's move repeats its number as "N..."
    // so a reader can place it.
    bool commentBefore = !game.introduction.empty();  // Black's move then carries its number
    for (std::size_t k = 0; k < converted.moves.size(); ++k) {
        const chess::ConvertedMove& move = converted.moves[k];
        // Notes and written text are matched to converted moves by index; when they run out, empty
        // notes and the converted SAN take their place.
        const chess::PgnMoveNotes notes = k < game.notes.size() ? game.notes[k] : chess::PgnMoveNotes{};
        const std::string written = k < game.moves.size() ? game.moves[k] : move.san;
        if (move.side == chess::Color::White)
            addWord(movetext, std::to_string(move.number) + ".");
        else if (k == 0 || commentBefore)
            addWord(movetext, std::to_string(move.number) + "...");
        addWord(movetext, written);
        // The glyph the move's text ends in is among its glyphs already.
        std::vector<int> nags = notes.nags;
        // Only the one copy equal to the text's trailing glyph is erased, so "Bg4?!" is not
        // followed by $6 as well.
        if (const auto suffix = std::find(nags.begin(), nags.end(), suffixGlyph(written)); suffix != nags.end())
            nags.erase(suffix);
        // An annotator's mark stands: the engine's goes only where there is none.
        const bool ownMark = std::any_of(notes.nags.begin(), notes.nags.end(), [](int nag) {
            return nag >= 1 && nag <= 6;
        });
        const MoveVerdict verdict = k < analysis.moves.size() ? analysis.moves[k] : MoveVerdict{};
        if (const int nag = judgementNag(verdict.judgement); nag != 0 && !ownMark)
            nags.push_back(nag);
        for (const int nag : nags)
            addWord(movetext, "$" + std::to_string(nag));
        std::vector<std::string> comments = notes.comments;
        // Position k + 1 is the one after move k; with no evaluation there, the comments are left
        // as they were.
        if (k + 1 < analysis.positions.size() && analysis.positions[k + 1].evaluation)
            setEvaluation(comments, *analysis.positions[k + 1].evaluation);
        const bool markedAsError = std::any_of(notes.nags.begin(), notes.nags.end(), [](int nag) {
            return nag == 2 || nag == 4;
        });
        if (verdict.better && (!ownMark || markedAsError)) {
            // The arrow command comes before the words, as in "[%cal Bg1f3] Nf3 was best.".
            const std::string better = "[%cal B" + squaresOf(*verdict.better) + "] " + verdict.betterSan + " was best.";
            if (comments.empty())
                comments.push_back(better);
            else
                comments.front() += " " + better;
        }
        for (const std::string& comment : comments)
            addComment(movetext, comment);
        // Set after the move's own comments, so the next move knows whether it must repeat its
        // number.
        commentBefore = !comments.empty();
    }
    // A game with no result is closed with "*".
    addWord(movetext, game.result.empty() ? "*" : game.result);
    return text + movetext.text + "\n";
}

}  // namespace tovarune::engine
