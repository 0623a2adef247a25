/*
 * Checks gameRecordOf, which builds a GameRecord from a parsed PGN game and its converted game.
 * The record carries the tags, a caption per half-move, each move's squares, the checked king,
 * glyphs, comments, arrows, square marks, clocks, evaluations and the setup count of a FEN start.
 * recordOf parses a text, converts its first game and builds the record, and moveCaption and
 * titleCard then word parts of it.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "chess/game_conversion.h"
#include "tools/game/game_record_of.h"
#include "tools/presentation/game_display.h"

namespace {

namespace chess = tovarune::chess;

// at(0) throws when the text holds no game, and value() throws when conversion failed, so a bad
// case fails loudly instead of giving an empty record.
GameRecord recordOf(const std::string& pgn)
{
    const std::vector<chess::PgnGame> games = chess::readPgn(pgn);
    const chess::Conversion conversion = chess::convertGame(games.at(0), 1);
    return gameRecordOf(games[0], conversion.game.value());
}

std::string sampleText()
{
    // TOVARUNE_SOURCE_DIR is a string literal joined to the path at compile time, and a file that
    // cannot be opened gives empty text.
    std::ifstream file(TOVARUNE_SOURCE_DIR "/data/sample.pgn");
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

}  // namespace

TEST(GameRecord, TagsMovesAndEndingOfTheSampleGame)
{
    const GameRecord record = recordOf(sampleText());
    EXPECT_EQ(record.white, "Paul Morphy");
    EXPECT_EQ(record.result, "1-0");
    EXPECT_EQ(record.date, "1858");
    EXPECT_EQ(record.ending, "checkmate");
    // 33 half-moves: 17 by White and 16 by Black.
    ASSERT_EQ(record.moves.size(), 33u);
    EXPECT_EQ(moveCaption(record.moves[0]), "1. e4");
    const GameMove& mate = record.moves.back();
    // Squares are {file, rank} counted from 0. The last move goes from {3, 0} to {3, 7}, d1 to d8,
    // and checks the king on {4, 7}.
    EXPECT_EQ((mate.from), (BoardSquare{3, 0}));
    EXPECT_EQ((mate.to), (BoardSquare{3, 7}));
    EXPECT_EQ(mate.checkedKing, (BoardSquare{4, 7}));
    EXPECT_FALSE(record.moves[0].checkedKing);
}

TEST(GameRecord, TagsThatSayNothingAreLeftEmpty)
{
    struct Case {
        const char* tags;
        const char* movetextResult;
        GameRecord expected;
    };
    const Case cases[] = {
        {"[White \"?\"]\n[Black \"Anderssen\"]\n[Event \"?\"]\n[Date \"????.??.??\"]\n", "*",
         {"", "Anderssen", "", "", "*", "", {}, {}, {}}},
        {"[Date \"1858.??.??\"]\n[Result \"1-0\"]\n", "", {"", "", "", "1858", "1-0", "", {}, {}, {}}},
        {"[Date \"1858.11.??\"]\n[Result \"1-0\"]\n", "0-1", {"", "", "", "1858.11", "0-1", "", {}, {}, {}}},
        {"[Event \"Paris Opera\"]\n[Date \"1858.11.02\"]\n[Result \"?\"]\n", "",
         {"", "", "Paris Opera", "1858.11.02", "", "", {}, {}, {}}},
    };
    for (const Case& c : cases) {
        const GameRecord record = recordOf(std::string(c.tags) + "\n" + c.movetextResult + "\n");
        EXPECT_EQ(record.white, c.expected.white) << c.tags;
        EXPECT_EQ(record.black, c.expected.black) << c.tags;
        EXPECT_EQ(record.event, c.expected.event) << c.tags;
        EXPECT_EQ(record.date, c.expected.date) << c.tags;
        EXPECT_EQ(record.result, c.expected.result) << c.tags;
        EXPECT_TRUE(record.moves.empty()) << c.tags;
    }
}

// Ratings and the time control reach the record as the tags give them, for
// the title card to word.
TEST(GameRecord, KeepsTheRatingsAndTheTimeControl)
{
    // BlackElo "?" reads as empty, and the time control stays "180+2" in the record. The title
    // card words those 180 seconds as 3 minutes, giving "3+2".
    const GameRecord record = recordOf("[WhiteElo \"2690\"]\n[BlackElo \"?\"]\n[TimeControl \"180+2\"]\n\n*\n");
    EXPECT_EQ(record.whiteElo, "2690");
    EXPECT_EQ(record.blackElo, "");
    EXPECT_EQ(record.timeControl, "180+2");
    EXPECT_EQ(titleCard(record).lines, std::vector<std::string>{"3+2"});
}

TEST(GameRecord, EachMoveKeepsItsNotationSideEntriesAndCheck)
{
    const GameRecord record = recordOf("1. e4 e5 2. Qh5 Nc6 3. Bc4 Nf6 4. Qxf7# 1-0");
    ASSERT_EQ(record.moves.size(), 7u);
    const GameMove& mate = record.moves.back();
    EXPECT_EQ(moveCaption(mate), "4. Qxf7#");
    // An ordinary move counts one entry, and castling counts two, as the last line checks.
    EXPECT_EQ(mate.entries, 1);
    EXPECT_EQ(mate.from, (BoardSquare{7, 4}));
    EXPECT_EQ(mate.to, (BoardSquare{5, 6}));
    EXPECT_EQ(mate.checkedKing, (BoardSquare{4, 7}));
    // Black's moves are numbered with "..." after their move number.
    EXPECT_EQ(moveCaption(record.moves[3]), "2... Nc6");
    EXPECT_FALSE(record.moves[3].white);
    EXPECT_EQ(record.ending, "checkmate");
    EXPECT_EQ(recordOf("1. Nf3 Nf6 2. g3 g6 3. Bg2 Bg7 4. O-O O-O *").moves.back().entries, 2);
}

// The Opera Game as an annotator hands it out.
TEST(GameRecord, AnAnnotatedGameKeepsItsNotesAndMarks)
{
    const GameRecord record = recordOf(
        "[Event \"Paris\"]\n[White \"Paul Morphy\"]\n[Black \"Duke Karl / Count Isouard\"]\n[Result \"1-0\"]\n\n"
        "{Played at the opera, in a box.}\n"
        "1. e4 e5 2. Nf3 d6 3. d4 Bg4?! 4. dxe5 Bxf3 5. Qxf3 dxe5 6. Bc4 Nf6 7. Qb3! {[%cal Gb3f7,Gb3b7]} Qe7\n"
        "8. Nc3 c6 9. Bg5 b5?! {[%eval 1.9] [%clk 0:10:00]} 10. Nxb5!! $18 {[%csl Rb5]} cxb5 11. Bxb5+ Nbd7\n"
        "12. O-O-O Rd8 13. Rxd7 Rxd7 14. Rd1 Qe6 15. Bxd7+ Nxd7 16. Qb8+ {[%eval #1]} Nxb8 17. Rd8# 1-0\n");
    // Index 2 × (n − 1) is White's move n, so moves[18] is 10. Nxb5 and moves[12] is 7. Qb3. The
    // $18 glyph appears in the caption as "+−".
    ASSERT_EQ(record.moves.size(), 33u);
    EXPECT_EQ(record.introduction, "Played at the opera, in a box.");
    EXPECT_EQ(moveCaption(record.moves[18]), "10. Nxb5!! +\u2212");
    EXPECT_EQ(moveCaption(record.moves[5]), "3... Bg4?!");
    EXPECT_EQ(moveCaption(record.moves[32]), "17. Rd8#");
    const GameMove& queen = record.moves[12];
    // The %cal arrows from b3 to f7 and b7 become {1, 2} to {5, 6} and {1, 6}, with G read as
    // green.
    EXPECT_EQ(queen.arrows, (std::vector<ArrowMark>{{MarkColor::Green, {1, 2}, {5, 6}},
                                                    {MarkColor::Green, {1, 2}, {1, 6}}}));
    EXPECT_EQ(record.moves[18].squares, (std::vector<SquareMark>{{MarkColor::Red, {1, 4}}}));
    // The clock 0:10:00 on 9... b5 reads as 600 seconds, and "%eval #1" reads as a mate in 1, not
    // a pawn value.
    EXPECT_EQ(record.moves[17].clockSeconds, 600.0);
    EXPECT_EQ(record.moves[17].evaluation, (MoveEvaluation{false, 1.9, 0}));
    EXPECT_EQ(record.moves[30].evaluation, (MoveEvaluation{true, 0, 1}));
    // The comment before the first move becomes the introduction and is not attached to moves[0].
    EXPECT_TRUE(record.moves[0].comment.empty());
    EXPECT_FALSE(record.moves[0].evaluation);
}

// The caption a recording shows at move 10 of the annotated Opera Game.
TEST(GameRecord, TheOperaGamesSacrificeIsCaptionedWithItsMark)
{
    std::string text = sampleText();
    // "10. Nxb5" is 8 characters. The replacement adds the $3 glyph, captioned as "!!", and a
    // comment that the move keeps.
    text.replace(text.find("10. Nxb5"), 8, "10. Nxb5 $3 {The knight for two pawns.}");
    const GameRecord record = recordOf(text);
    EXPECT_EQ(moveCaption(record.moves[18]), "10. Nxb5!!");
    EXPECT_EQ(record.moves[18].comment, "The knight for two pawns.");
}

// A game from a FEN: the record says how many script lines set it up, and
// its moves are numbered from the FEN's move, Black's first as "23... ".
TEST(GameRecord, SetUpGameStartsWhereItsFenSays)
{
    // The FEN has Black to move at move 23, so the first of 3 half-moves is captioned "23...".
    // setupEntries is positive here and matches the conversion's count, while a game from the
    // standard start gives 0.
    const std::string pgn = "[FEN \"r1b1kb1r/pppp1ppp/5q2/4n3/3KP3/2N3PN/PPP4P/R1BQ1B1R b kq - 0 23\"]\n"
                            "23... Bc5+ 24. Kxc5 Qb6+ *";
    const std::vector<chess::PgnGame> games = chess::readPgn(pgn);
    const chess::Conversion conversion = chess::convertGame(games.at(0), 1);
    ASSERT_TRUE(conversion.game) << conversion.error;
    const GameRecord record = gameRecordOf(games[0], *conversion.game);
    EXPECT_GT(record.setupEntries, 0u);
    EXPECT_EQ(record.setupEntries, conversion.game->setupEntries);
    ASSERT_EQ(record.moves.size(), 3u);
    EXPECT_EQ(moveCaption(record.moves[0]), "23... Bc5+");
    EXPECT_EQ(moveCaption(record.moves[1]), "24. Kxc5");
    EXPECT_EQ(recordOf("1. e4 *").setupEntries, 0u);
}
