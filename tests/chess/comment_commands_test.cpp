/*
 * Tests readComments on the comment strings of one move. It checks the text left after embedded
 * "[%...]" commands are removed, the clock, evaluation, arrows and marked squares those commands
 * give, and the kinds of flaw reported for commands that could not be used. A table covers one
 * behaviour per case. Two more tests feed very long input to check that text is kept whole and
 * that repeated marks do not pile up.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "chess/comment_commands.h"

// The text and the embedded commands of a move's comments, as servers,
// study boards and annotators write them.

namespace {

using namespace tovarune::chess;

// value() throws for any name parseSquare rejects.
Square at(const char* name) { return parseSquare(name).value(); }

struct CommentCase {
    const char* name;
    std::vector<std::string> comments;
    Annotation expected;  // nags stay empty: they are not in comments
    // Each flaw kind appears once, in the order it first occurs, as the FlawsOnceEach case shows.
    std::vector<CommandFlaw> flaws;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const CommentCase& testCase, std::ostream* out)
{
    *out << testCase.name;
}

Annotation withText(std::string text)
{
    Annotation annotation;
    annotation.comment = std::move(text);
    return annotation;
}

// The expected clock in seconds, e.g. 180 for [%clk 0:03:00].
Annotation withClock(double seconds, std::string text = {})
{
    Annotation annotation = withText(std::move(text));
    annotation.clockSeconds = seconds;
    return annotation;
}

Annotation withEvaluation(Evaluation evaluation, std::string text = {})
{
    Annotation annotation = withText(std::move(text));
    annotation.evaluation = evaluation;
    return annotation;
}

Annotation withMarks(std::vector<BoardArrow> arrows, std::vector<SquareMark> squares, std::string text = {})
{
    Annotation annotation = withText(std::move(text));
    annotation.arrows = std::move(arrows);
    annotation.squares = std::move(squares);
    return annotation;
}

constexpr auto pawns = Evaluation::Kind::Pawns;
constexpr auto mate = Evaluation::Kind::Mate;

class Comments : public testing::TestWithParam<CommentCase> {};

TEST_P(Comments, GiveTheirTextAndCommands)
{
    const CommentReading reading = readComments(GetParam().comments);
    EXPECT_EQ(reading.annotation.comment, GetParam().expected.comment);
    EXPECT_EQ(reading.annotation.arrows, GetParam().expected.arrows);
    EXPECT_EQ(reading.annotation.squares, GetParam().expected.squares);
    EXPECT_EQ(reading.annotation.clockSeconds, GetParam().expected.clockSeconds);
    EXPECT_EQ(reading.annotation.evaluation, GetParam().expected.evaluation);
    EXPECT_TRUE(reading.annotation.nags.empty());
    EXPECT_EQ(reading.flaws, GetParam().flaws);
}

// Traced values: 1:02:03.4 is 3600 + 120 + 3.4 = 3723.4 seconds. Two fields read as minutes and
// seconds, so 5:07 is 307, and a minutes field of 75 is refused. "+3,24" keeps only 3. Each
// control character becomes a space, so "[31m" after the escape stays as plain text. An unknown or
// empty command vanishes without a flaw, and an unclosed one drops the rest of the comment. A
// repeated arrow keeps its first place but takes the later colour, so b1c3 ends Blue and first,
// while c3b1 counts as a different arrow.
INSTANTIATE_TEST_SUITE_P(
    CommentCommands, Comments,
    testing::Values(
        CommentCase{"PlainText", {"  A fine\n\tmove.  "}, withText("A fine move."), {}},
        CommentCase{"SeveralJoined", {"first", " second "}, withText("first second"), {}},
        CommentCase{"OnlyControlCharacters", {"\x01\x02\x7f\x1b"}, withText(""), {}},
        CommentCase{"ControlCharactersSeparate", {"a\x07" "b\xc2\x85" "c\x1b[31m"}, withText("a b c [31m"), {}},
        CommentCase{"Utf8Kept", {"Caf\xc3\xa9 \xe2\x80\x93 ok"}, withText("Caf\xc3\xa9 \xe2\x80\x93 ok"), {}},
        CommentCase{"LichessEvalAndClock", {" [%eval 0.17] [%clk 0:03:00] "},
                    [] { Annotation a = withClock(180); a.evaluation = Evaluation{pawns, 0.17, 0}; return a; }(), {}},
        CommentCase{"ChessComClockTenths", {"[%clk 0:02:59.9]"}, withClock(179.9), {}},
        CommentCase{"ClockWithHours", {"[%clk 1:02:03.4]"}, withClock(3723.4), {}},
        CommentCase{"ClockMinutesSeconds", {"[%clk 5:07]"}, withClock(307), {}},
        CommentCase{"ClockSpreadOut", {"[%clk   0:01:00 ]"}, withClock(60), {}},
        CommentCase{"LaterClockWins", {"[%clk 0:01:00]", "[%clk 0:00:59]"}, withClock(59), {}},
        CommentCase{"EvalNegative", {"[%eval -1.25]"}, withEvaluation({pawns, -1.25, 0}), {}},
        CommentCase{"EvalPlusSignAndDepth", {"[%eval +3,24]"}, withEvaluation({pawns, 3, 0}), {}},
        CommentCase{"EvalMateForBlack", {"[%eval #-3]"}, withEvaluation({mate, 0, -3}), {}},
        CommentCase{"EvalMateForWhite", {"[%eval #2]"}, withEvaluation({mate, 0, 2}), {}},
        CommentCase{"TextAroundCommands", {"Strong [%clk 0:00:10] move [%emt 0:00:02] here"},
                    withClock(10, "Strong move here"), {}},
        CommentCase{"ArrowsAndSquares", {"[%cal Gb1c3,Re7e5] [%csl Rd4,Ge5]"},
                    withMarks({{MarkColor::Green, at("b1"), at("c3")}, {MarkColor::Red, at("e7"), at("e5")}},
                              {{MarkColor::Red, at("d4")}, {MarkColor::Green, at("e5")}}),
                    {}},
        CommentCase{"ArrowsSplitOverLines", {"[%cal Ge2e4,\n Rd7d5] [%csl Yh8,Ba1]"},
                    withMarks({{MarkColor::Green, at("e2"), at("e4")}, {MarkColor::Red, at("d7"), at("d5")}},
                              {{MarkColor::Yellow, at("h8")}, {MarkColor::Blue, at("a1")}}),
                    {}},
        CommentCase{"RepeatedArrowTakesTheLaterColourInItsPlace",
                    {"[%cal Gb1c3,Re2e4,Rb1c3] [%csl Rd4,Yd4]", "[%cal Bb1c3,Gc3b1] [%csl Gh1,Bd4]"},
                    withMarks({{MarkColor::Blue, at("b1"), at("c3")},
                               {MarkColor::Red, at("e2"), at("e4")},
                               {MarkColor::Green, at("c3"), at("b1")}},
                              {{MarkColor::Blue, at("d4")}, {MarkColor::Green, at("h1")}}),
                    {}},
        CommentCase{"UnknownColourAndOffBoard", {"[%cal Xe2e4,Ge2e9,Ga1a2] [%csl Ri4]"},
                    withMarks({{MarkColor::Green, at("a1"), at("a2")}}, {}), {CommandFlaw::Mark}},
        CommentCase{"ClockNotATime", {"[%clk soon] [%clk 0:75:00]"}, withText(""), {CommandFlaw::Clock}},
        CommentCase{"EvalNotANumber", {"[%eval big] [%eval #x] [%eval inf] [%eval 1e3]"}, withText(""),
                    {CommandFlaw::Evaluation}},
        CommentCase{"NeverClosed", {"Good [%cal Ge2e4 and more text"}, withText("Good"), {CommandFlaw::Unclosed}},
        CommentCase{"FlawsOnceEach", {"[%clk x] [%eval y] [%clk z]"}, withText(""),
                    {CommandFlaw::Clock, CommandFlaw::Evaluation}},
        CommentCase{"EmptyCommand", {"[%] ok"}, withText("ok"), {}}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// A comment of any length is read in one pass and kept whole.
TEST(Comments, ALongCommentIsKept)
{
    std::string text;
    for (int i = 0; i < 100000; ++i)
        text += "word [%clk 0:00:01] ";
    const CommentReading reading = readComments({text});
    // The 100000 words join with single spaces: 100000 * 4 + 99999 = 499999 characters, which
    // equals 100000 * 5 - 1.
    EXPECT_EQ(reading.annotation.comment.size(), 100000u * 5 - 1);
    EXPECT_EQ(reading.annotation.clockSeconds, 1.0);
}

// However many marks the comments repeat, a move keeps one arrow for each
// pair of squares and one mark for each square.
TEST(Comments, RepeatedMarksStayBounded)
{
    // Each list holds 150000 entries that cycle through the four colours and ends in a comma
    // before the bracket. The arrow list is given twice, so any bound on the output must come from
    // replacing repeats, not from a short input. The trailing comma must raise no flaw, as checked
    // at the end.
    std::string arrows = "[%cal ";
    std::string squares = "[%csl ";
    const char colours[] = "GRYB";
    for (int i = 0; i < 150000; ++i) {
        // The target i * 7 % 64 depends only on i % 64, since 7 * 64 is a multiple of 64.
        arrows += std::string(1, colours[i % 4]) + squareName(i % 64) + squareName(i * 7 % 64) + ",";
        squares += std::string(1, colours[i % 4]) + squareName(i % 64) + ",";
    }
    const CommentReading reading = readComments({arrows + "]", arrows + "]", squares + "]"});
    // The arrow from a square always goes to the same square: 64 pairs.
    ASSERT_EQ(reading.annotation.arrows.size(), 64u);
    ASSERT_EQ(reading.annotation.squares.size(), 64u);
    const auto lastColour = [&](int square) {
        // Finds the last index below 150000 with the same remainder mod 64 as square. 149999 % 64
        // is 47, so square 47 ends at 149999 (colour B, index 3) and square 0 ends at 149952
        // (colour G).
        const int last = 149999 - (149999 - square) % 64;
        return std::string("GRYB").find(colours[last % 4]);
    };
    // Marks keep the order of their first appearance. The first 64 inputs name squares 0 to 63 in
    // turn, so entry i is square i.
    for (int i = 0; i < 64; ++i) {
        const BoardArrow& arrow = reading.annotation.arrows[static_cast<std::size_t>(i)];
        EXPECT_EQ(arrow.from, i);
        EXPECT_EQ(arrow.to, i * 7 % 64);
        EXPECT_EQ(static_cast<std::size_t>(arrow.color), lastColour(i)) << i;
        const SquareMark& square = reading.annotation.squares[static_cast<std::size_t>(i)];
        EXPECT_EQ(square.square, i);
        EXPECT_EQ(static_cast<std::size_t>(square.color), lastColour(i)) << i;
    }
    EXPECT_TRUE(reading.flaws.empty());
}

}  // namespace
