/*
 * Runs whole annotated games through readPgn and convertGame, then checks each move's annotation,
 * the game's introduction and its warnings against the table below. Each case holds one game.
 * Every converted move is compared, so a move with no Noted entry must come out with an empty
 * Annotation. The cases cover clock and evaluation commands, numeric and suffix move marks,
 * comments before the first move, variations, arrows and marked squares. Some hold malformed
 * commands that must only raise a warning. Clocks are in seconds, so 0:02:58 becomes 178.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "chess/comment_commands.h"
#include "chess/game_conversion.h"

// Annotated games in the forms servers, databases and study boards export,
// through the reader and the converter: every note lands on its own move.

namespace {

using namespace tovarune::chess;

// Turns a square name into a Square. value() throws on any name parseSquare rejects, so a typo in
// the table fails loudly.
Square at(const char* name) { return parseSquare(name).value(); }

struct Noted {
    std::size_t ply;  // the move it belongs to, counted from 0
    Annotation annotation;
};

struct AnnotatedCase {
    const char* name;
    const char* pgn;
    // The comments written before the first move, joined with single spaces.
    std::string introduction;
    std::vector<Noted> noted;  // every other move has no annotation
    // The exact warning strings convertGame must report, in order; warning() builds them.
    std::vector<std::string> warnings;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const AnnotatedCase& testCase, std::ostream* out)
{
    *out << testCase.name;
}

// Builds an expected Annotation. Arguments left at their defaults mean no comment, no clock and no
// evaluation.
Annotation note(std::vector<int> nags, std::string comment = {}, std::optional<double> clock = {},
                std::optional<Evaluation> evaluation = {})
{
    Annotation annotation;
    annotation.nags = std::move(nags);
    annotation.comment = std::move(comment);
    annotation.clockSeconds = clock;
    annotation.evaluation = evaluation;
    return annotation;
}

Annotation marked(Annotation annotation, std::vector<BoardArrow> arrows, std::vector<SquareMark> squares)
{
    annotation.arrows = std::move(arrows);
    annotation.squares = std::move(squares);
    return annotation;
}

// Pawns carries its value in the second field and Mate its move count in the third; the unused
// field stays 0.
Evaluation pawns(double value) { return {Evaluation::Kind::Pawns, value, 0}; }
Evaluation mateIn(int moves) { return {Evaluation::Kind::Mate, 0, moves}; }

// Gives the text for a flaw, e.g. "game 1, move 2 (black): " followed by flawText and ", ignored".
std::string warning(const char* where, CommandFlaw flaw)
{
    return std::string("game 1, ") + where + ": " + std::string(flawText(flaw)) + ", ignored";
}

class AnnotatedGames : public testing::TestWithParam<AnnotatedCase> {};

TEST_P(AnnotatedGames, KeepEachNoteWithItsMove)
{
    const std::vector<PgnGame> games = readPgn(GetParam().pgn);
    ASSERT_EQ(games.size(), 1u);
    // Game number 1 here is the number the warning() strings expect.
    const Conversion conversion = convertGame(games[0], 1);
    ASSERT_TRUE(conversion.game) << conversion.error;
    const ConvertedGame& game = *conversion.game;
    EXPECT_EQ(game.introduction, GetParam().introduction);
    EXPECT_EQ(game.warnings, GetParam().warnings);
    // Each ply starts from an empty Annotation and takes the last Noted entry for that ply, if
    // there is one. Comparing field by field makes a failure name both the ply and the field that
    // differ.
    for (std::size_t ply = 0; ply < game.moves.size(); ++ply) {
        Annotation expected;
        for (const Noted& noted : GetParam().noted)
            if (noted.ply == ply)
                expected = noted.annotation;
        const Annotation& got = game.moves[ply].annotation;
        EXPECT_EQ(got.nags, expected.nags) << "ply " << ply;
        EXPECT_EQ(got.comment, expected.comment) << "ply " << ply;
        EXPECT_EQ(got.arrows, expected.arrows) << "ply " << ply;
        EXPECT_EQ(got.squares, expected.squares) << "ply " << ply;
        EXPECT_EQ(got.clockSeconds, expected.clockSeconds) << "ply " << ply;
        EXPECT_EQ(got.evaluation, expected.evaluation) << "ply " << ply;
    }
}

// Plies count from 0, so in the third case ply 5 is 3...Bg4, ply 8 is 5.Qxf3 and ply 13 is
// 7...Qe7. NAGs inside variations never reach the main line. Two comments on one move join with a
// space, and the two before move 1 join into the introduction. In the fourth case, "!?" gives NAG
// 5 and a later $14 adds to it. In the last case, bad marks on one move give a single Mark warning
// while the good arrow stays. A bad clock still leaves the text "ok", and a comment made only of
// control characters leaves no comment.
INSTANTIATE_TEST_SUITE_P(
    Styles, AnnotatedGames,
    testing::Values(
        AnnotatedCase{"Lichess",
                      "[Event \"Rated Blitz game\"]\n[Site \"https://lichess.org/aBcDeFgH\"]\n[Result \"0-1\"]\n\n"
                      "1. e4 { [%eval 0.17] [%clk 0:03:00] } 1... e5 { [%eval 0.19] [%clk 0:03:00] }\n"
                      "2. Qh5?! { (0.19 \xe2\x86\x92 -0.40) Inaccuracy. Nf3 was best. } { [%eval -0.4] [%clk "
                      "0:02:58] } (2. Nf3 { [%eval 0.2] } Nc6) 2... Nc6 { [%eval -0.35] [%clk 0:02:57] }\n"
                      "3. Bc4 { [%eval -0.3] [%clk 0:02:55] } 3... g6 { [%eval #-3] [%clk 0:02:50] } 0-1\n",
                      "",
                      {{0, note({}, "", 180, pawns(0.17))},
                       {1, note({}, "", 180, pawns(0.19))},
                       {2, note({6}, "(0.19 \xe2\x86\x92 -0.40) Inaccuracy. Nf3 was best.", 178, pawns(-0.4))},
                       {3, note({}, "", 177, pawns(-0.35))},
                       {4, note({}, "", 175, pawns(-0.3))},
                       {5, note({}, "", 170, mateIn(-3))}},
                      {}},
        AnnotatedCase{"ChessCom",
                      "[Event \"Live Chess\"]\n[Site \"Chess.com\"]\n[Result \"1/2-1/2\"]\n\n"
                      "1. d4 {[%clk 0:02:59.9]} 1... d5 {[%clk 0:02:58.1]} 2. c4 {[%clk 0:02:57]} 1/2-1/2\n",
                      "",
                      {{0, note({}, "", 179.9)}, {1, note({}, "", 178.1)}, {2, note({}, "", 177)}},
                      {}},
        AnnotatedCase{"ChessBase",
                      "[Event \"Paris\"]\n[White \"Morphy, Paul\"]\n[Result \"1-0\"]\n[Annotator \"Coach\"]\n\n"
                      "{The Opera Game.} {Played in a box at the opera.}\n"
                      "1. e4 e5 2. Nf3 d6 3. d4 Bg4 $6 {Black gives up the bishop pair.}\n"
                      "4. dxe5 Bxf3 (4... dxe5 $2 {loses the queen} 5. Qxd8+ $18) 5. Qxf3 $1 $16 dxe5\n"
                      "6. Bc4 Nf6 7. Qb3 $1 {A double attack.} {b7 and f7.} Qe7 $146 1-0\n",
                      "The Opera Game. Played in a box at the opera.",
                      {{5, note({6}, "Black gives up the bishop pair.")},
                       {8, note({1, 16})},
                       {12, note({1}, "A double attack. b7 and f7.")},
                       {13, note({146})}},
                      {}},
        AnnotatedCase{"Study",
                      "[Event \"Study: centre\"]\n[Result \"*\"]\n\n"
                      "{ [%csl Ge4,Gd4] Take the centre. }\n"
                      "1. e4 {[%cal Ge2e4,\n Rd7d5] The pawn takes its square.} 1... d5 {[%csl Rd4,Ge5]"
                      "[%clk   0:01:00 ]}\n2. exd5 !? {[%cal Gd1d8]} $14 *\n",
                      "Take the centre.",
                      {{0, marked(note({}, "The pawn takes its square."),
                                  {{MarkColor::Green, at("e2"), at("e4")}, {MarkColor::Red, at("d7"), at("d5")}},
                                  {})},
                       {1, marked(note({}, "", 60), {}, {{MarkColor::Red, at("d4")}, {MarkColor::Green, at("e5")}})},
                       {2, marked(note({5, 14}), {{MarkColor::Green, at("d1"), at("d8")}}, {})}},
                      {}},
        AnnotatedCase{"Malformed",
                      "[Event \"Broken export\"]\n[Result \"*\"]\n\n"
                      "1. e4 {[%clk soon] ok} 1... e5 {[%cal Ze2e4,Ge2e4] [%csl Gz9]} 2. Nf3 {[%eval much]}\n"
                      "2... Nc6 {[%clk 0:01:00] [%cal Ge7e5 never closed} 3. Bb5 {\x01\x02\x03} 3... a6 "
                      "{[%clk x]} *\n",
                      "",
                      {{0, note({}, "ok")},
                       {1, marked(note({}), {{MarkColor::Green, at("e2"), at("e4")}}, {})},
                       {3, note({}, "", 60)}},
                      {warning("move 1 (white)", CommandFlaw::Clock), warning("move 1 (black)", CommandFlaw::Mark),
                       warning("move 2 (white)", CommandFlaw::Evaluation),
                       warning("move 2 (black)", CommandFlaw::Unclosed)}}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
