/*
 * Checks the PGN reader. The tests cover how text is split into games, how only the main-line
 * moves are kept, and how tags, results, comments and glyphs are attached to those moves. They
 * also cover problems and warnings recorded on a game, the three line-end forms, size bounds, and
 * reading a file in chunks. readPgn returns every game at once, while PgnReader yields games one
 * at a time through next() and reports what stopped it through error(). A flaw recorded as a
 * problem stays on its own game and leaves the games around it intact. Passing a size bound
 * instead ends the reading altogether.
 */
#include "chess/pgn_reader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

using namespace tovarune::chess;

namespace {

// Joins the moves with single spaces. No moves gives "", which the NoMoves case expects.
std::string joined(const std::vector<std::string>& moves)
{
    std::string text;
    for (const std::string& move : moves)
        text += (text.empty() ? "" : " ") + move;
    return text;
}

struct MovetextCase {
    const char* name;
    const char* text;
    const char* moves;   // the main line, space-separated
    const char* result;  // the closing marker read
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const MovetextCase& testCase, std::ostream* out)
{
    *out << testCase.name;
}

class Movetext : public testing::TestWithParam<MovetextCase> {};

TEST_P(Movetext, KeepsOnlyTheMainLine)
{
    const std::vector<PgnGame> games = readPgn(GetParam().text);
    ASSERT_EQ(games.size(), 1u);
    EXPECT_EQ(joined(games[0].moves), GetParam().moves);
    EXPECT_EQ(games[0].result, GetParam().result);
    // gtest evaluates the streamed message only when the expectation fails, and at that point
    // problem is set, so the dereference is reached only when it is valid.
    EXPECT_FALSE(games[0].problem) << games[0].problem->message;
}

// A few cases pin down less obvious rules. Annotations attached to a move stay in its text, while
// detached ones are dropped. A '%' escapes only at the start of a line, so "%e5" mid-line is kept
// as a move. A result inside a variation does not end the game, and a game with no result marker
// reads its result as "".
INSTANTIATE_TEST_SUITE_P(
    Syntax, Movetext,
    testing::Values(
        MovetextCase{"SpacedNumbers", "1. e4 e5 2. Nf3 Nc6 *", "e4 e5 Nf3 Nc6", "*"},
        MovetextCase{"NumbersTouchingMoves", "1.e4 e5 2.Nf3 2...Nc6 1-0", "e4 e5 Nf3 Nc6", "1-0"},
        MovetextCase{"BareNumbers", "1 e4 e5 2 Nf3 0-1", "e4 e5 Nf3", "0-1"},
        MovetextCase{"BlackResumes", "1. e4 {good} 1... e5 2. Nf3 1/2-1/2", "e4 e5 Nf3", "1/2-1/2"},
        MovetextCase{"DetachedEllipsis", "1. e4 1 ... e5 *", "e4 e5", "*"},
        MovetextCase{"BraceComment", "1. e4 {a (b) ; c 2. d4} e5 *", "e4 e5", "*"},
        MovetextCase{"MultilineComment", "1. e4 {one\ntwo\nthree} e5 *", "e4 e5", "*"},
        MovetextCase{"LineComment", "1. e4 ; d4 was also good {\ne5 *", "e4 e5", "*"},
        MovetextCase{"Variation", "1. e4 (1. d4 d5) e5 *", "e4 e5", "*"},
        MovetextCase{"NestedVariations", "1. e4 (1. d4 d5 (1... Nf6 2. c4 (2. Nf3)) 2. c4) e5 *", "e4 e5", "*"},
        MovetextCase{"CommentInVariation", "1. e4 (1. d4 {not (here}) e5 *", "e4 e5", "*"},
        MovetextCase{"ResultInVariation", "1. e4 (1. d4 1-0) e5 *", "e4 e5", "*"},
        MovetextCase{"Glyphs", "1. e4 $1 e5 $2 2. Nf3 $14 *", "e4 e5 Nf3", "*"},
        MovetextCase{"GlyphTouchingMove", "1. e4$1 e5$146 *", "e4 e5", "*"},
        MovetextCase{"DetachedAnnotation", "1. e4 !? e5 ?? *", "e4 e5", "*"},
        MovetextCase{"AttachedAnnotationsKept", "1. e4!? e5?? *", "e4!? e5??", "*"},
        MovetextCase{"Castling", "1. O-O 0-0-0 2. 0-0+ *", "O-O 0-0-0 0-0+", "*"},
        MovetextCase{"EscapeLine", "%no move here\n1. e4 e5 *", "e4 e5", "*"},
        MovetextCase{"PercentInsideLine", "1. e4 %e5 *", "e4 %e5", "*"},
        MovetextCase{"CrLf", "[Event \"x\"]\r\n\r\n1. e4 e5\r\n2. Nf3 *\r\n", "e4 e5 Nf3", "*"},
        MovetextCase{"ByteOrderMark", "\xEF\xBB\xBF[Event \"x\"]\n1. e4 *", "e4", "*"},
        MovetextCase{"NoResult", "[Event \"x\"]\n1. e4 e5", "e4 e5", ""},
        MovetextCase{"NoMoves", "[Event \"x\"]\n*", "", "*"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// Escaped quotes and backslashes in tag values are unescaped. An absent tag gives nullopt. The
// third game has no result, yet it still ends where the next tag section begins.
TEST(PgnReader, ReadsEveryGameWithItsTags)
{
    const std::vector<PgnGame> games = readPgn(
        "[Event \"First\"]\n[White \"A \\\"Ace\\\" B\"]\n[Black \"C\\\\D\"]\n\n1. e4 e5 1-0\n\n"
        "[Event \"Second\"]\n\n1. d4 d5 0-1\n"
        "[Event \"Third\"]\n1. c4\n"
        "[Event \"Fourth\"]\n1. Nf3 *\n");
    ASSERT_EQ(games.size(), 4u);
    EXPECT_EQ(tagValue(games[0], "White"), "A \"Ace\" B");
    EXPECT_EQ(tagValue(games[0], "Black"), "C\\D");
    EXPECT_EQ(tagValue(games[0], "Round"), std::nullopt);
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"First", "e4 e5"}, {"Second", "d4 d5"}, {"Third", "c4"}, {"Fourth", "Nf3"}};
    for (std::size_t i = 0; i < games.size(); ++i) {
        EXPECT_EQ(tagValue(games[i], "Event"), expected[i].first);
        EXPECT_EQ(joined(games[i].moves), expected[i].second);
        EXPECT_FALSE(games[i].problem);
    }
}

// Without tags, each result marker closes a game. The comment after the last result starts no
// fourth game.
TEST(PgnReader, GamesWithoutTagsAreSplitAtResults)
{
    const std::vector<PgnGame> games = readPgn("1. e4 e5 1-0 1. d4 d5 * 1. c4 0-1 {trailing comment}\n");
    ASSERT_EQ(games.size(), 3u);
    EXPECT_EQ(joined(games[1].moves), "d4 d5");
    EXPECT_EQ(games[2].result, "0-1");
}

// A byte order mark, whitespace and comments alone hold no moves, tags or result, so no game is
// produced.
TEST(PgnReader, EmptyTextHoldsNoGames)
{
    EXPECT_TRUE(readPgn("").empty());
    EXPECT_TRUE(readPgn("\xEF\xBB\xBF  \r\n; only a comment\n{and another}").empty());
}

struct ProblemCase {
    const char* name;
    const char* text;
    const char* message;
    std::size_t ply;  // moves read before the problem
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const ProblemCase& testCase, std::ostream* out)
{
    *out << testCase.name;
}

class Problem : public testing::TestWithParam<ProblemCase> {};

// The flawed game sits between two sound ones, to show that its problem is recorded on it alone.
// The ply counts the moves read before the flaw: StrayParenthesis reads e4, e5 and Nf3, giving 3,
// while the tag flaws come before any move, giving 0.
TEST_P(Problem, IsRecordedOnItsGameOnly)
{
    const std::string text = std::string("[Event \"Sound\"]\n1. e4 e5 *\n\n") + GetParam().text +
                             "\n\n[Event \"After\"]\n1. d4 d5 *\n";
    const std::vector<PgnGame> games = readPgn(text);
    ASSERT_EQ(games.size(), 3u);
    EXPECT_FALSE(games[0].problem);
    ASSERT_TRUE(games[1].problem);
    EXPECT_EQ(games[1].problem->message, GetParam().message);
    EXPECT_EQ(games[1].problem->ply, GetParam().ply);
    EXPECT_EQ(tagValue(games[2], "Event"), "After");
    EXPECT_EQ(joined(games[2].moves), "d4 d5");
    EXPECT_FALSE(games[2].problem);
}

INSTANTIATE_TEST_SUITE_P(
    Flaws, Problem,
    testing::Values(ProblemCase{"VariationNotClosed", "[Event \"Bad\"]\n1. e4 (1. d4 e5", "variation not closed", 1},
                    ProblemCase{"StrayParenthesis", "[Event \"Bad\"]\n1. e4 e5 2. Nf3) *", "')' without a matching '('",
                                3},
                    ProblemCase{"StrayBrace", "[Event \"Bad\"]\n1. e4 } e5 *", "stray '}'", 1},
                    ProblemCase{"StrayBracket", "[Event \"Bad\"]\n1. e4 ] e5 *", "stray ']'", 1},
                    ProblemCase{"TagWithoutValue", "[Event \"Bad\"]\n[Site]\n1. e4 *", "malformed tag pair", 0},
                    ProblemCase{"TagValueNotClosed", "[Event \"Bad\"]\n[Site \"Paris]\n1. e4 *", "malformed tag pair",
                                0},
                    ProblemCase{"TagNotClosed", "[Event \"Bad\"]\n[Site \"Paris\"\n1. e4 *", "malformed tag pair", 0}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// The unclosed brace swallows the rest of the text, including the next tag and game, so two games
// are read, not three.
TEST(PgnReader, UnclosedCommentRunsToTheEnd)
{
    const std::vector<PgnGame> games = readPgn("1. e4 e5 *\n1. d4 {never closed d5 *\n[Event \"Lost\"]\n1. c4 *");
    ASSERT_EQ(games.size(), 2u);
    ASSERT_TRUE(games[1].problem);
    EXPECT_EQ(games[1].problem->message, "comment not closed");
    EXPECT_EQ(games[1].problem->ply, 1u);
}

// Every byte value from 0 to 255, NUL included, is inserted after the first move. The test only
// requires that reading returns a game whose first move is still e4.
TEST(PgnReader, ToleratesArbitraryBytes)
{
    std::string text = "[Event \"x\"]\n1. e4 ";
    for (int byte = 0; byte < 256; ++byte)
        text += static_cast<char>(byte);
    text += " e5 *";
    const std::vector<PgnGame> games = readPgn(text);
    ASSERT_FALSE(games.empty());
    EXPECT_EQ(games[0].moves.front(), "e4");
}

// Old Mac, Unix and DOS line ends must read alike: a lone CR ends a ';'
// comment, an escape line and a tag pair just as LF does.
struct LineEndCase {
    const char* name;
    const char* text;  // written with '\n', which each case replaces
    const char* moves;
    const char* problem;  // the game's first flaw, empty for none
};

void PrintTo(const LineEndCase& testCase, std::ostream* out)
{
    *out << testCase.name;
}

class LineEnds : public testing::TestWithParam<LineEndCase> {};

TEST_P(LineEnds, ReadAlikeAsLfCrLfAndCr)
{
    // Each case runs three times, with '\n' rewritten as LF, CRLF and lone CR.
    for (const std::string lineEnd : {"\n", "\r\n", "\r"}) {
        std::string text;
        for (const char c : std::string(GetParam().text))
            text += c == '\n' ? lineEnd : std::string(1, c);
        const std::vector<PgnGame> games = readPgn(text);
        ASSERT_EQ(games.size(), 1u) << testing::PrintToString(lineEnd);
        EXPECT_EQ(joined(games[0].moves), GetParam().moves) << testing::PrintToString(lineEnd);
        EXPECT_EQ(games[0].problem ? games[0].problem->message : "", GetParam().problem)
            << testing::PrintToString(lineEnd);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Forms, LineEnds,
    testing::Values(
        LineEndCase{"LineComment", "[Event \"E\"]\n\n1. e4 ; note\n e5 2. Nf3 Nc6 *\n", "e4 e5 Nf3 Nc6", ""},
        LineEndCase{"EscapeLineFirst", "%escape\n[Event \"E\"]\n1. d4 d5 *\n", "d4 d5", ""},
        LineEndCase{"EscapeLineBetween", "[Event \"E\"]\n1. d4\n%d5 escaped\nNf6 *\n", "d4 Nf6", ""},
        LineEndCase{"MalformedTag", "[Event \"E\"]\n[Site \"Paris\n1. c4 e5 *\n", "c4 e5", "malformed tag pair"},
        LineEndCase{"CommentAcrossLines", "1. e4 {one\ntwo} e5\n2. Nf3 *", "e4 e5 Nf3", ""}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// A stray brace after a result is charged to the finished game as a warning. It becomes neither a
// problem nor a warning on the game that follows.
TEST(PgnReader, ABracketAfterTheResultWarnsOnItsOwnGame)
{
    const std::vector<PgnGame> games = readPgn("[Event \"One\"]\n1. e4 e5 1-0 }\n\n[Event \"Two\"]\n1. d4 d5 *\n");
    ASSERT_EQ(games.size(), 2u);
    EXPECT_FALSE(games[0].problem);
    EXPECT_EQ(games[0].warnings, std::vector<std::string>{"stray '}' after the result, skipped"});
    EXPECT_FALSE(games[1].problem) << games[1].problem->message;
    EXPECT_TRUE(games[1].warnings.empty());
    EXPECT_EQ(joined(games[1].moves), "d4 d5");
}

// A '$' without a glyph's number leaves out the mark, not the game: it was
// once the game's flaw, refusing it whole.
TEST(PgnReader, AGlyphWithoutANumberIsSkippedWithAWarning)
{
    // The warning quotes the bad mark's text. For "$-123456789" it quotes only "$-123456", eight
    // characters.
    const struct {
        std::string text;
        std::vector<std::string> warnings;
    } cases[] = {
        {"1. e4 $ e5 *", {"'$' is not a glyph's number, skipped"}},
        {"1. e4 $-1 e5 *", {"'$-1' is not a glyph's number, skipped"}},
        {"1. e4 $+12 e5 *", {"'$+12' is not a glyph's number, skipped"}},
        {"1. e4 $-123456789 e5 *", {"'$-123456' is not a glyph's number, skipped"}},
        {"1. e4 $\ne5 $ $-1 *", {"'$' is not a glyph's number, skipped", "'$-1' is not a glyph's number, skipped"}},
        {"1. e4 e5 $", {"'$' is not a glyph's number, skipped"}},
        {"1. e4 ${a comment} e5 *", {"'$' is not a glyph's number, skipped"}},
    };
    for (const auto& c : cases) {
        const std::vector<PgnGame> games = readPgn("[Event \"E\"]\n" + c.text + "\n\n[Event \"Next\"]\n1. d4 *\n");
        ASSERT_EQ(games.size(), 2u) << c.text;
        EXPECT_FALSE(games[0].problem) << c.text << ": " << games[0].problem->message;
        EXPECT_EQ(joined(games[0].moves), "e4 e5") << c.text;
        // The bad mark after e4 adds no glyph to that move's notes.
        EXPECT_TRUE(games[0].notes[0].nags.empty()) << c.text;
        EXPECT_EQ(games[0].warnings, c.warnings) << c.text;
        EXPECT_TRUE(games[1].warnings.empty()) << c.text;
    }
}

// Text no PGN file holds is refused once it passes a bound, instead of
// being held in memory.
struct BoundCase {
    const char* name;
    std::string text;
    const char* error;
};

void PrintTo(const BoundCase& testCase, std::ostream* out)
{
    *out << testCase.name;
}

class Bound : public testing::TestWithParam<BoundCase> {};

TEST_P(Bound, StopsTheReading)
{
    const std::string text = "[Event \"Sound\"]\n1. e4 *\n\n" + GetParam().text;
    PgnReader reader(text);
    // The sound game before the oversized text is still returned. The next call fails, and later
    // calls keep failing once the reader has stopped.
    ASSERT_TRUE(reader.next());
    EXPECT_FALSE(reader.next());
    EXPECT_EQ(reader.error(), GetParam().error);
    EXPECT_FALSE(reader.next());
}

INSTANTIATE_TEST_SUITE_P(
    Limits, Bound,
    testing::Values(
        BoundCase{"ZeroBytes", std::string(MAX_PGN_TOKEN_BYTES + 1, '\0'),
                  "the text, line 4: a word longer than 64 kB, not PGN text"},
        BoundCase{"LongWord", "1. " + std::string(MAX_PGN_TOKEN_BYTES + 1, 'e') + " *",
                  "the text, line 4: a word longer than 64 kB, not PGN text"},
        BoundCase{"LongComment", "1. e4 {" + std::string(MAX_PGN_COMMENT_BYTES + 1, 'x') + "} *",
                  "the text, line 4: a comment longer than 1 MB, not PGN text"},
        BoundCase{"EndlessGame", [] {
                      // Repeats the nine-byte "1. e4 e5 " until the text reaches a quarter of
                      // MAX_PGN_GAME_BYTES.
                      std::string moves;
                      while (moves.size() < MAX_PGN_GAME_BYTES / 4)
                          moves += "1. e4 e5 ";
                      return moves;
                  }(),
                  "the text, line 4: a game larger than 16 MB, not PGN text"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// A tag value of exactly MAX_PGN_TOKEN_BYTES and a comment of exactly MAX_PGN_COMMENT_BYTES are
// accepted, so each bound allows its maximum and rejects one byte more.
TEST(PgnReader, TextJustWithinTheBoundsIsRead)
{
    const std::string text = "[Annotator \"" + std::string(MAX_PGN_TOKEN_BYTES, 'a') + "\"]\n1. e4 {" +
                             std::string(MAX_PGN_COMMENT_BYTES, 'x') + "} e5 *";
    PgnReader reader(text);
    const std::optional<PgnGame> game = reader.next();
    ASSERT_TRUE(game) << reader.error();
    EXPECT_EQ(tagValue(*game, "Annotator")->size(), MAX_PGN_TOKEN_BYTES);
    EXPECT_EQ(joined(game->moves), "e4 e5");
}

// A file is read in chunks: line ends, a byte order mark and moves that
// straddle a chunk's end must read as they do from memory.
TEST(PgnReader, ReadsAFileAsItReadsText)
{
    // The first game has a byte order mark and ends in a lone CR. Each later game is about 50
    // bytes, with CRs inside a line comment and a brace comment and 0 to 6 extra CRs (game % 7).
    // The extra CRs shift where each game starts in the file.
    std::string text = "\xEF\xBB\xBF[Event \"First\"]\r\n1. e4 e5 *\r";
    for (int game = 2; text.size() < 300 * 1024; ++game)
        text += "[Event \"" + std::to_string(game) + "\"]\r\n; remark\r1. d4 {x\ry} d5 2. c4 *\r" +
                std::string(static_cast<std::size_t>(game % 7), '\r');
    const std::vector<PgnGame> expected = readPgn(text);
    // At about 50 bytes a game, 300 KiB holds well over 5000 games.
    ASSERT_GT(expected.size(), 5000u);

    // std::fclose closes the std::tmpfile on any early ASSERT return, and closing removes the
    // file.
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::tmpfile(), std::fclose);
    ASSERT_TRUE(file);
    ASSERT_EQ(std::fwrite(text.data(), 1, text.size(), file.get()), text.size());
    std::rewind(file.get());
    PgnReader reader(file.get(), "games.pgn");
    std::size_t count = 0;
    // Reading stops when next() returns nothing. The empty error() checked afterwards tells a
    // clean end from a failure.
    while (const std::optional<PgnGame> game = reader.next()) {
        ASSERT_LT(count, expected.size());
        EXPECT_EQ(tagValue(*game, "Event"), tagValue(expected[count], "Event"));
        EXPECT_EQ(joined(game->moves), joined(expected[count].moves)) << count;
        EXPECT_EQ(game->notes, expected[count].notes) << count;
        EXPECT_FALSE(game->problem);
        ++count;
    }
    EXPECT_EQ(reader.error(), "");
    EXPECT_EQ(count, expected.size());
    EXPECT_EQ(tagValue(expected[0], "Event"), "First");
    EXPECT_EQ(joined(expected[1].moves), "d4 d5 c4");
    // The CR inside the comment "{x\ry}" is read back as "\n".
    EXPECT_EQ(expected[1].notes[0].comments, std::vector<std::string>{"x\ny"});
}

// notes holds one entry per main-line move, in the same order; introduction holds the comments
// before the first move.
struct NotesCase {
    const char* name;
    const char* text;
    std::vector<std::string> introduction;
    std::vector<PgnMoveNotes> notes;  // one for each move read
};

void PrintTo(const NotesCase& testCase, std::ostream* out)
{
    *out << testCase.name;
}

class Notes : public testing::TestWithParam<NotesCase> {};

TEST_P(Notes, StayWithTheMainLineMoveBeforeThem)
{
    const std::vector<PgnGame> games = readPgn(GetParam().text);
    ASSERT_EQ(games.size(), 1u);
    EXPECT_FALSE(games[0].problem) << games[0].problem->message;
    EXPECT_EQ(games[0].introduction, GetParam().introduction);
    EXPECT_EQ(games[0].notes, GetParam().notes);
    EXPECT_EQ(games[0].notes.size(), games[0].moves.size());
}

using Nags = std::vector<int>;
using Texts = std::vector<std::string>;

INSTANTIATE_TEST_SUITE_P(
    Annotations, Notes,
    testing::Values(
        NotesCase{"NumericGlyphs", "1. e4 $1 $14 e5 $255 $256 $0 *", {}, {{Nags{1, 14}, {}}, {Nags{255}, {}}}},
        NotesCase{"GlyphsAfterTheMove", "1. e4! e5? 2. Nf3!! Nc6?? 3. Bb5!? a6?! 4. Ba4!!! *", {},
                  {{Nags{1}, {}}, {Nags{2}, {}}, {Nags{3}, {}}, {Nags{4}, {}}, {Nags{5}, {}}, {Nags{6}, {}},
                   {}}},
        NotesCase{"GlyphsStandingApart", "1. e4 !? e5 ?? $18 *", {}, {{Nags{5}, {}}, {Nags{4, 18}, {}}}},
        NotesCase{"CommentsBeforeAndAfter", "[Event \"x\"]\n{Intro} {more} 1. e4 {one} {two} e5 *", Texts{"Intro", "more"},
                  {{{}, Texts{"one", "two"}}, {}}},
        NotesCase{"CommentBeforeTheTagsIsNotTheGames", "{file header}\n[Event \"x\"]\n1. e4 *", {}, {{}}},
        NotesCase{"VariationsSkipped", "1. e4 (1. d4 {no} $2 d5 {no}) {yes} $1 e5 (1... c5 {no}) *", {},
                  {{Nags{1}, Texts{"yes"}}, {}}},
        NotesCase{"NumberBetween", "1. e4 {white} 1... e5 {black} *", {},
                  {{{}, Texts{"white"}}, {{}, Texts{"black"}}}},
        NotesCase{"GlyphBeforeAnyMove", "$1 {first} 1. e4 *", Texts{"first"}, {{}}}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// Comments are kept whole, and count against the game's bound.
TEST(PgnReader, KeptCommentsCountAgainstTheGamesBound)
{
    const std::string comment(MAX_PGN_COMMENT_BYTES, 'c');
    std::string text = "1. e4 ";
    // Full-size comments are added until their total passes MAX_PGN_GAME_BYTES. If the bounds are
    // 1 MB and 16 MB, as the error texts word them, that makes 17 comments.
    for (std::size_t kept = 0; kept <= MAX_PGN_GAME_BYTES; kept += comment.size())
        text += "{" + comment + "} ";
    PgnReader reader(text);
    EXPECT_FALSE(reader.next());
    EXPECT_NE(reader.error().find("a game larger than"), std::string::npos) << reader.error();

    // A single comment of the full comment bound is kept whole, not cut short.
    const std::vector<PgnGame> one = readPgn("1. e4 {" + comment + "} *");
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].notes.at(0).comments.at(0).size(), comment.size());
}

}  // namespace
