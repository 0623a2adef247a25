/*
 * Reads the commands embedded in a move's comments ("[%cal ...]", "[%csl ...]", "[%clk ...]",
 * "[%eval ...]") into an Annotation. The text left over is kept with its words separated by single
 * spaces. readComments reads the comments in order with one MarkPlaces shared by all of them, so a
 * mark repeated in a later comment updates the earlier one. A later clock or evaluation overwrites
 * an earlier one. Each kind of malformed argument is noted once as a CommandFlaw; unknown command
 * names are dropped silently.
 */
#include "chess/comment_commands.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <charconv>
#include <cmath>

namespace tovarune::chess {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Whitespace and control characters (C0, DEL, and C1 in its UTF-8 form)
// separate words; the words are appended with one space before each.
void appendWords(std::string& text, std::string_view raw)
{
    // `gap` starts true, so a space goes before the first word only when `text` already holds
    // words: "good" followed by raw "  move  " becomes "good move".
    bool gap = true;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        const auto byte = static_cast<unsigned char>(raw[i]);
        // C1 controls U+0080 to U+009F are encoded as 0xC2 followed by 0x80 to 0x9F in UTF-8; both
        // bytes are treated as a separator.
        const bool c1 = byte == 0xC2 && i + 1 < raw.size() && static_cast<unsigned char>(raw[i + 1]) >= 0x80 &&
                        static_cast<unsigned char>(raw[i + 1]) <= 0x9F;
        if (byte <= ' ' || byte == 0x7F || c1) {
            gap = true;
            // The second byte of a C1 pair is skipped along with the first.
            i += c1 ? 1 : 0;
            continue;
        }
        if (gap && !text.empty())
            text += ' ';
        gap = false;
        // Every other byte is copied unchanged, so multibyte UTF-8 characters outside C1 pass
        // through.
        text += raw[i];
    }
}

// A command's arguments, split at whitespace and commas.
std::vector<std::string_view> arguments(std::string_view body)
{
    std::vector<std::string_view> words;
    constexpr std::string_view separators = " \t\n\r\v\f,";
    std::size_t at = body.find_first_not_of(separators);
    while (at != std::string_view::npos) {
        const std::size_t end = body.find_first_of(separators, at);
        // When no separator follows, the word runs to the end of the body.
        words.push_back(body.substr(at, end == std::string_view::npos ? end : end - at));
        // Searching from npos returns npos, which ends the loop after the last word.
        at = body.find_first_not_of(separators, end);
    }
    return words;
}

std::optional<MarkColor> markColor(char letter)
{
    // Only the uppercase letters are accepted.
    switch (letter) {
    case 'G': return MarkColor::Green;
    case 'R': return MarkColor::Red;
    case 'Y': return MarkColor::Yellow;
    case 'B': return MarkColor::Blue;
    default: return std::nullopt;
    }
}

// "Gb1c3".
std::optional<BoardArrow> readArrow(std::string_view word)
{
    // The word must be exactly five characters: a colour letter and two squares. "Gb1c3" gives
    // Green, from b1 = 1 to c3 = 18.
    if (word.size() != 5)
        return std::nullopt;
    const std::optional<MarkColor> color = markColor(word[0]);
    const std::optional<Square> from = parseSquare(word.substr(1, 2));
    const std::optional<Square> to = parseSquare(word.substr(3, 2));
    if (!color || !from || !to)
        return std::nullopt;
    return BoardArrow{*color, *from, *to};
}

// "Rd4".
std::optional<SquareMark> readSquareMark(std::string_view word)
{
    // "Rd4" gives Red on d4 = 27.
    if (word.size() != 3)
        return std::nullopt;
    const std::optional<MarkColor> color = markColor(word[0]);
    const std::optional<Square> square = parseSquare(word.substr(1, 2));
    if (!color || !square)
        return std::nullopt;
    return SquareMark{*color, *square};
}

// A run of 1 to `most` digits.
std::optional<long> digitsValue(std::string_view text, std::size_t most)
{
    // The digit cap keeps the value small: at most 9 digits stays below 10^9, well within long.
    if (text.empty() || text.size() > most || !std::all_of(text.begin(), text.end(), isDigit))
        return std::nullopt;
    long value = 0;
    for (char c : text)
        value = value * 10 + (c - '0');
    return value;
}

// "0:03:12", "1:02:03.4" or "2:59.9": hours, minutes and seconds, the
// leading field of any size a clock shows, the others below 60.
std::optional<double> readClock(std::string_view word)
{
    std::string_view fraction;
    // The fraction is split off at the first '.' and must be 1 to 9 digits, so "2:59." with an
    // empty fraction is refused.
    if (const std::size_t point = word.find('.'); point != std::string_view::npos) {
        fraction = word.substr(point + 1);
        word = word.substr(0, point);
        if (!digitsValue(fraction, 9))
            return std::nullopt;
    }
    std::vector<std::string_view> fields;
    // Splitting at colons keeps empty fields, which digitsValue then refuses, as in "1::03".
    for (std::size_t at = 0;;) {
        const std::size_t colon = word.find(':', at);
        fields.push_back(word.substr(at, colon == std::string_view::npos ? colon : colon - at));
        if (colon == std::string_view::npos)
            break;
        at = colon + 1;
    }
    // Two fields are minutes and seconds; three are hours, minutes and seconds.
    if (fields.size() < 2 || fields.size() > 3)
        return std::nullopt;
    const std::optional<long> leading = digitsValue(fields[0], 6);
    if (!leading)
        return std::nullopt;
    double seconds = static_cast<double>(*leading);
    for (std::size_t i = 1; i < fields.size(); ++i) {
        const std::optional<long> field = digitsValue(fields[i], 2);
        // Fields after the first must be two or fewer digits and below 60.
        if (!field || *field >= 60)
            return std::nullopt;
        // "1:02:03" gives 1, then 1 x 60 + 2 = 62, then 62 x 60 + 3 = 3723 seconds.
        seconds = seconds * 60 + static_cast<double>(*field);
    }
    if (!fraction.empty())
        seconds += static_cast<double>(*digitsValue(fraction, 9)) / std::pow(10.0, static_cast<double>(fraction.size()));
    return seconds;
}

// "0.35", "+1.2", "-3" pawns; "#3" or "#-3" a mate.
std::optional<Evaluation> readEvaluation(std::string_view word)
{
    const bool mate = word.starts_with('#');
    if (mate)
        word.remove_prefix(1);
    const bool negative = word.starts_with('-');
    if (negative || word.starts_with('+'))
        word.remove_prefix(1);
    // After the optional '#' and one sign, the word must start with a digit or '.', so "+-1" and a
    // bare "#" are refused.
    if (word.empty() || (!isDigit(word[0]) && word[0] != '.'))
        return std::nullopt;
    if (mate) {
        const std::optional<long> moves = digitsValue(word, 4);
        if (!moves)
            return std::nullopt;
        // "#-3" gives mateIn -3, meaning Black mates; "#3" gives 3.
        return Evaluation{Evaluation::Kind::Mate, 0, static_cast<int>(negative ? -*moves : *moves)};
    }
    double pawns = 0;
    // Fixed format takes no exponent, and the whole word must be consumed: "1.2x" is refused.
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), pawns, std::chars_format::fixed);
    // An out-of-range value fails through `error`; the finiteness test refuses anything else that
    // is not a finite number.
    if (error != std::errc{} || end != word.data() + word.size() || !std::isfinite(pawns))
        return std::nullopt;
    // The sign is applied after parsing: "-3" gives -3.0 pawns.
    return Evaluation{Evaluation::Kind::Pawns, negative ? -pawns : pawns, 0};
}

// Where each arrow and square mark read so far sits in the annotation: an
// arrow between the same squares, or a square marked again, takes the place
// of the earlier one, so a move has at most 64 x 64 arrows and 64 squares
// however many a comment repeats, and a translucent mark is drawn once.
struct MarkPlaces {
    static constexpr std::uint16_t NONE = UINT16_MAX;
    // The index is from x 64 + to, and each entry holds a position in annotation.arrows or NONE.
    std::array<std::uint16_t, 64 * 64> arrows;
    std::array<std::uint16_t, 64> squares;
    MarkPlaces()
    {
        arrows.fill(NONE);
        squares.fill(NONE);
    }
};

void addArrow(Annotation& annotation, MarkPlaces& places, const BoardArrow& arrow)
{
    // An arrow from b1 to c3 uses entry 1 x 64 + 18 = 82.
    std::uint16_t& place = places.arrows[static_cast<std::size_t>(arrow.from * 64 + arrow.to)];
    if (place == MarkPlaces::NONE) {
        place = static_cast<std::uint16_t>(annotation.arrows.size());
        annotation.arrows.push_back(arrow);
    } else {
        // A repeated arrow keeps its first position but takes the colour of the latest one.
        annotation.arrows[place].color = arrow.color;
    }
}

void addSquare(Annotation& annotation, MarkPlaces& places, const SquareMark& mark)
{
    std::uint16_t& place = places.squares[static_cast<std::size_t>(mark.square)];
    if (place == MarkPlaces::NONE) {
        place = static_cast<std::uint16_t>(annotation.squares.size());
        annotation.squares.push_back(mark);
    } else {
        annotation.squares[place].color = mark.color;
    }
}

void noteFlaw(CommentReading& reading, CommandFlaw flaw)
{
    // Each kind of flaw is recorded once, in the order it is first met.
    if (std::find(reading.flaws.begin(), reading.flaws.end(), flaw) == reading.flaws.end())
        reading.flaws.push_back(flaw);
}

// One command, "cal Gb1c3,Re7e5", without its "[%" and "]".
void readCommand(std::string_view body, CommentReading& reading, MarkPlaces& places)
{
    std::vector<std::string_view> words = arguments(body);
    if (words.empty())
        return;
    const std::string_view name = words.front();
    words.erase(words.begin());
    Annotation& annotation = reading.annotation;
    // Each argument of "cal" or "csl" is read on its own; a bad one is flagged and the good ones
    // around it are still kept.
    if (name == "cal" || name == "csl") {
        for (std::string_view word : words) {
            bool read = false;
            if (name == "cal") {
                const std::optional<BoardArrow> arrow = readArrow(word);
                if ((read = arrow.has_value()))
                    addArrow(annotation, places, *arrow);
            } else {
                const std::optional<SquareMark> mark = readSquareMark(word);
                if ((read = mark.has_value()))
                    addSquare(annotation, places, *mark);
            }
            if (!read)
                noteFlaw(reading, CommandFlaw::Mark);
        }
    } else if (name == "clk") {
        // "clk" needs exactly one argument; zero or several count as a clock flaw.
        const std::optional<double> clock = words.size() == 1 ? readClock(words[0]) : std::nullopt;
        if (clock)
            annotation.clockSeconds = clock;
        else
            noteFlaw(reading, CommandFlaw::Clock);
    } else if (name == "eval") {
        // Servers may add the search depth after a comma: "0.35,20".
        const std::optional<Evaluation> evaluation = words.empty() ? std::nullopt : readEvaluation(words[0]);
        // Only the first argument is read, so anything after the comma is ignored.
        if (evaluation)
            annotation.evaluation = evaluation;
        else
            noteFlaw(reading, CommandFlaw::Evaluation);
    }
}

// One comment's commands are read and taken out of its text; a command never
// closed takes the rest of the comment with it.
void readComment(std::string_view comment, CommentReading& reading, MarkPlaces& places)
{
    std::string text;
    std::size_t at = 0;
    while (true) {
        const std::size_t open = comment.find("[%", at);
        // The text before each command is kept.
        text += comment.substr(at, open == std::string_view::npos ? open : open - at);
        if (open == std::string_view::npos)
            break;
        // The first ']' after "[%" ends the command, so a command body cannot itself contain ']'.
        const std::size_t close = comment.find(']', open);
        if (close == std::string_view::npos) {
            // Everything from the unclosed "[%" to the end of the comment is dropped.
            noteFlaw(reading, CommandFlaw::Unclosed);
            break;
        }
        readCommand(comment.substr(open + 2, close - open - 2), reading, places);
        // A space stands in for the removed command so the words on either side stay apart:
        // "good[%clk 0:01:00]move" becomes "good move".
        text += ' ';
        at = close + 1;
    }
    appendWords(reading.annotation.comment, text);
}

}  // namespace

CommentReading readComments(const std::vector<std::string>& comments)
{
    CommentReading reading;
    // One MarkPlaces is shared by all comments, so a mark repeated in a later comment of the same
    // move updates the earlier one.
    MarkPlaces places;
    for (const std::string& comment : comments)
        readComment(comment, reading, places);
    return reading;
}

std::string_view flawText(CommandFlaw flaw)
{
    switch (flaw) {
    case CommandFlaw::Mark: return "an arrow or square mark with an unknown colour or a square off the board";
    case CommandFlaw::Clock: return "a clock ([%clk]) that is not a time";
    case CommandFlaw::Evaluation: return "an evaluation ([%eval]) that is not a number";
    case CommandFlaw::Unclosed: return "a command ('[%') never closed";
    }
    // Reached only for a value outside the listed enumerators.
    return "a malformed command";
}

}  // namespace tovarune::chess
