/*
 * Tests convertGame on games read by readPgn. A refused game must name the game number, the move
 * and its text, and the reason. An accepted game is checked for its move count, its script of
 * square pairs, the final placement of pieces, how it ends and the details kept for each move.
 * Each test converts only the first game in the text it reads.
 */
#include "chess/game_conversion.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

using namespace tovarune::chess;

namespace {

// Returns a refusal with the text "no game" when readPgn finds nothing, so a bad table entry fails
// on the message instead of indexing an empty vector.
Conversion convertFirst(const std::string& pgn, int number = 1)
{
    const std::vector<PgnGame> games = readPgn(pgn);
    if (games.empty())
        return {std::nullopt, "no game"};
    return convertGame(games[0], number);
}

struct RefusalCase {
    const char* name;
    const char* pgn;
    const char* error;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const RefusalCase& testCase, std::ostream* out)
{
    *out << testCase.name;
}

class Refusal : public testing::TestWithParam<RefusalCase> {};

TEST_P(Refusal, NamesGameMoveAndText)
{
    // Game number 3 is passed in, so the messages show the number given rather than the game's
    // place in the text.
    const Conversion conversion = convertFirst(GetParam().pgn, 3);
    EXPECT_FALSE(conversion.game);
    EXPECT_EQ(conversion.error, GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Refusal,
    testing::Values(
        RefusalCase{"Unreadable", "1. e4 e5 2. Nf9 *",
                    "game 3, move 2 (white) \"Nf9\": unreadable move, not a move in algebraic notation"},
        RefusalCase{"UnreadableBytes", "1. e4 \x01\xff *",
                    "game 3, move 1 (black) \"??\": unreadable move, not a move in algebraic notation"},
        RefusalCase{"RunawayToken", "1. e4 abcdefghijabcdefghijabcdefghijabcdefghijabcdefghij *",
                    "game 3, move 1 (black) \"abcdefghijabcdefghijabcdefghijabcdefghij...\": unreadable move, not a "
                    "move in algebraic notation"},
        RefusalCase{"Illegal", "1. e4 e5 2. Ke3 *",
                    "game 3, move 2 (white) \"Ke3\": illegal move, no white king can move to e3"},
        RefusalCase{"IllegalForBlack", "1. e4 e5 2. Nf3 Nf3 *",
                    "game 3, move 2 (black) \"Nf3\": illegal move, no black knight can move to f3"},
        RefusalCase{"AfterMate", "1. f3 e5 2. g4 Qh4# 3. a3 *",
                    "game 3, move 3 (white) \"a3\": illegal move, no white pawn can move to a3"},
        RefusalCase{"Ambiguous", "1. Nf3 e6 2. d3 e5 3. Nd2 *",
                    "game 3, move 3 (white) \"Nd2\": ambiguous move, the knights on b1 and f3 can both move to d2"},
        RefusalCase{"AmbiguousForBlack", "1. e4 Nf6 2. e5 d6 3. d4 Nd7 *",
                    "game 3, move 3 (black) \"Nd7\": ambiguous move, the knights on b8 and f6 can both move to d7"},
        RefusalCase{"SetUpWithoutFen", "[SetUp \"1\"]\n1. e4 *",
                    "game 3: a SetUp tag without the FEN tag that gives the position"},
        RefusalCase{"BrokenFen", "[SetUp \"1\"]\n[FEN \"nonsense\"]\n1. e4 *",
                    "game 3: bad FEN tag: a FEN has 6 fields (or 4 without the move counters), not 1"},
        RefusalCase{"FlawAfterMoves", "1. e4 e5 2. Nf3 {never closed",
                    "game 3, after move 2 (white): comment not closed"},
        RefusalCase{"FlawBeforeMoves", "[Event \"x\"]\n[Site]\n1. e4 *",
                    "game 3, before the first move: malformed tag pair"},
        RefusalCase{"BadMoveBeforeFlaw", "1. e4 e5 2. Ke3 ) *",
                    "game 3, move 2 (white) \"Ke3\": illegal move, no white king can move to e3"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(Conversion, UnfinishedGameConvertsAsFarAsItGoes)
{
    const Conversion conversion = convertFirst("[Result \"*\"]\n1. e4 e5 2. Nf3 *");
    ASSERT_TRUE(conversion.game) << conversion.error;
    EXPECT_EQ(conversion.game->moves.size(), 3u);
    // The script holds one line per move: the from-square and the to-square, separated by a space.
    EXPECT_EQ(formatScript(conversion.game->script), "e2 e4\ne7 e5\ng1 f3\n");
}

TEST(Conversion, GameWithoutMovesGivesAnEmptyScript)
{
    const Conversion conversion = convertFirst("[Event \"Forfeit\"]\n1-0");
    ASSERT_TRUE(conversion.game) << conversion.error;
    EXPECT_TRUE(conversion.game->script.empty());
    // With no moves, the final placement is the starting one.
    EXPECT_EQ(finalPlacement(*conversion.game), placementOf(initialPosition()));
}

TEST(Conversion, StartingPositionGivenAsFenIsAccepted)
{
    const Conversion conversion = convertFirst(
        "[SetUp \"1\"]\n[FEN \"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1\"]\n1. e4 *");
    ASSERT_TRUE(conversion.game) << conversion.error;
    EXPECT_EQ(formatScript(conversion.game->script), "e2 e4\n");
}

TEST(Conversion, SetUpZeroIsTheStartingPosition)
{
    EXPECT_TRUE(convertFirst("[SetUp \"0\"]\n1. e4 *").game);
}

TEST(Conversion, FinalPlacementFollowsTheMoves)
{
    const Conversion conversion = convertFirst("1. e4 d5 2. exd5 Qxd5 *");
    ASSERT_TRUE(conversion.game) << conversion.error;
    const Placement placement = finalPlacement(*conversion.game);
    // Each side lost one pawn, one to exd5 and one to Qxd5, so 32 - 2 = 30 pieces remain. The
    // queen's old square and the pawns' old squares are empty.
    EXPECT_EQ(placement.size(), 30u);
    EXPECT_EQ(placement.at("d5"), (Piece{PieceType::Queen, Color::Black}));
    EXPECT_FALSE(placement.contains("d8"));
    EXPECT_FALSE(placement.contains("e2"));
    EXPECT_FALSE(placement.contains("e4"));
}

TEST(Conversion, RecordsHowTheGameEnds)
{
    struct Case {
        const char* pgn;
        Ending ending;
    };
    // Each case ends in a different state: an unfinished game, a mate given by Qh4#, and a
    // position after 10. Qe6 where Black is not in check and has no legal move.
    const Case cases[] = {
        {"1. e4 e5 *", Ending::None},
        {"1. f3 e5 2. g4 Qh4# 0-1", Ending::Checkmate},
        {"1. e3 a5 2. Qh5 Ra6 3. Qxa5 h5 4. h4 Rah6 5. Qxc7 f6 6. Qxd7+ Kf7 7. Qxb7 Qd3 8. Qxb8 Qh7 9. Qxc8 Kg6 "
         "10. Qe6 1/2-1/2",
         Ending::Stalemate},
    };
    for (const Case& c : cases) {
        const Conversion conversion = convertFirst(c.pgn);
        ASSERT_TRUE(conversion.game) << conversion.error;
        EXPECT_EQ(conversion.game->ending, c.ending) << c.pgn;
    }
}

TEST(Conversion, RecordsEachMoveAsItWasPlayed)
{
    const Conversion conversion = convertFirst("1. d4 e5 2. d5 c5 3. dxc6 Bb4+ 4. c3 *");
    ASSERT_TRUE(conversion.game) << conversion.error;
    const std::vector<ConvertedMove>& moves = conversion.game->moves;
    ASSERT_EQ(moves.size(), 7u);
    // Ply 4 is 3. dxc6, an en-passant capture. It counts two script entries, which is why seven
    // moves give a script of eight.
    EXPECT_EQ(moves[4].san, "dxc6");
    EXPECT_EQ(moves[4].move.kind, MoveKind::EnPassant);
    EXPECT_EQ(moves[4].entries, 2);
    EXPECT_EQ(moves[4].number, 3);
    EXPECT_EQ(moves[4].side, Color::White);
    EXPECT_FALSE(moves[4].checkedKing);
    EXPECT_EQ(moves[5].san, "Bb4+");
    EXPECT_EQ(moves[5].side, Color::Black);
    // checkedKing holds the square of the king put in check, here White's king on e1. It is empty
    // when the move gives no check.
    EXPECT_EQ(moves[5].checkedKing, parseSquare("e1"));
    EXPECT_EQ(conversion.game->script.size(), 8u);
}

}  // namespace
