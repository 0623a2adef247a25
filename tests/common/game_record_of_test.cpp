/*
 * Checks gameRecordOf, which builds a GameRecord from a parsed PGN game and its conversion. The
 * record holds tags, result, ending, a setup count and one GameMove per move with its caption,
 * squares, checked king and script entry count. recordOf reads text, converts the first game and
 * builds its record, and sampleText loads the bundled sample PGN from the source tree. Cases cover
 * the sample's tags and final mate, placeholder tags left empty, per-move details and a game set
 * up from a FEN.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "chess/game_conversion.h"
#include "tools/common/game_record_of.h"

namespace {

namespace chess = tovarune::chess;

// at(0) throws when no game was read, and value() throws when conversion failed, so a bad case
// fails loudly instead of reading an empty record.
GameRecord recordOf(const std::string& pgn)
{
    const std::vector<chess::PgnGame> games = chess::readPgn(pgn);
    const chess::Conversion conversion = chess::convertGame(games.at(0), 1);
    return gameRecordOf(games[0], conversion.game.value());
}

std::string sampleText()
{
    // TOVARUNE_SOURCE_DIR is pasted onto the literal as a string, and the file is read whole
    // through rdbuf.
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
    ASSERT_EQ(record.moves.size(), 33u);
    EXPECT_EQ(moveCaption(record.moves[0]), "1. e4");
    const GameMove& mate = record.moves.back();
    // BoardSquare is {file, rank} counted from zero, so {3, 0} is d1, {3, 7} d8 and {4, 7} e8.
    EXPECT_EQ((mate.from), (BoardSquare{3, 0}));
    EXPECT_EQ((mate.to), (BoardSquare{3, 7}));
    EXPECT_EQ(mate.checkedKing, (BoardSquare{4, 7}));
    // checkedKing is empty for a move that gives no check.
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
         {"", "Anderssen", "", "", "*", "", {}}},
        {"[Date \"1858.??.??\"]\n[Result \"1-0\"]\n", "", {"", "", "", "1858", "1-0", "", {}}},
        {"[Date \"1858.11.??\"]\n[Result \"1-0\"]\n", "0-1", {"", "", "", "1858.11", "0-1", "", {}}},
        {"[Event \"Paris Opera\"]\n[Date \"1858.11.02\"]\n[Result \"?\"]\n", "",
         {"", "", "Paris Opera", "1858.11.02", "", "", {}}},
    };
    for (const Case& c : cases) {
        // Tags, a blank line, then only the result, so the game has no moves.
        const GameRecord record = recordOf(std::string(c.tags) + "\n" + c.movetextResult + "\n");
        EXPECT_EQ(record.white, c.expected.white) << c.tags;
        EXPECT_EQ(record.black, c.expected.black) << c.tags;
        EXPECT_EQ(record.event, c.expected.event) << c.tags;
        EXPECT_EQ(record.date, c.expected.date) << c.tags;
        EXPECT_EQ(record.result, c.expected.result) << c.tags;
        EXPECT_TRUE(record.moves.empty()) << c.tags;
    }
}

TEST(GameRecord, EachMoveKeepsItsNotationSideEntriesAndCheck)
{
    // entries counts the script lines a move takes: one for the queen's capture, two for castling
    // as checked on the last line.
    const GameRecord record = recordOf("1. e4 e5 2. Qh5 Nc6 3. Bc4 Nf6 4. Qxf7# 1-0");
    ASSERT_EQ(record.moves.size(), 7u);
    const GameMove& mate = record.moves.back();
    EXPECT_EQ(moveCaption(mate), "4. Qxf7#");
    EXPECT_EQ(mate.entries, 1);
    // {7, 4} is h5 and {5, 6} is f7, the queen's path in 4. Qxf7#.
    EXPECT_EQ(mate.from, (BoardSquare{7, 4}));
    EXPECT_EQ(mate.to, (BoardSquare{5, 6}));
    EXPECT_EQ(mate.checkedKing, (BoardSquare{4, 7}));
    // Black's moves are captioned with the move number and "...", and have white false.
    EXPECT_EQ(moveCaption(record.moves[3]), "2... Nc6");
    EXPECT_FALSE(record.moves[3].white);
    EXPECT_EQ(record.ending, "checkmate");
    EXPECT_EQ(recordOf("1. Nf3 Nf6 2. g3 g6 3. Bg2 Bg7 4. O-O O-O *").moves.back().entries, 2);
}

// A game from a FEN: the record says how many script lines set it up, and
// its moves are numbered from the FEN's move, Black's first as "23... ".
TEST(GameRecord, SetUpGameStartsWhereItsFenSays)
{
    const std::string pgn = "[FEN \"r1b1kb1r/pppp1ppp/5q2/4n3/3KP3/2N3PN/PPP4P/R1BQ1B1R b kq - 0 23\"]\n"
                            "23... Bc5+ 24. Kxc5 Qb6+ *";
    const std::vector<chess::PgnGame> games = chess::readPgn(pgn);
    const chess::Conversion conversion = chess::convertGame(games.at(0), 1);
    ASSERT_TRUE(conversion.game) << conversion.error;
    const GameRecord record = gameRecordOf(games[0], *conversion.game);
    // setupEntries is non-zero for a FEN start, equal to the conversion's own count, and zero for
    // a game from the normal start.
    EXPECT_GT(record.setupEntries, 0u);
    EXPECT_EQ(record.setupEntries, conversion.game->setupEntries);
    ASSERT_EQ(record.moves.size(), 3u);
    EXPECT_EQ(moveCaption(record.moves[0]), "23... Bc5+");
    EXPECT_EQ(moveCaption(record.moves[1]), "24. Kxc5");
    EXPECT_EQ(recordOf("1. e4 *").setupEntries, 0u);
}
