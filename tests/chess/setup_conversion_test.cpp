/*
 * Tests convertGame on PGN games that start from a FEN tag. It checks the exact refusal text for
 * FENs that are malformed, cannot be played from, or cannot arise from the starting array; move
 * numbers and sides taken from the FEN; and the script, whose first setupEntries entries build the
 * FEN position and whose remaining entries play the moves. Replaying the formatted script with
 * replayScript must leave the game's final placement. Chess960 cases fix the exact entries each
 * castling writes.
 */
#include "chess/game_conversion.h"

#include "chess/fen.h"
#include "chess/script_replay.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

using namespace tovarune::chess;

namespace {

// Passes 3 as the game number, which is why every expected error begins "game 3". Text with no
// game gives an empty conversion with the error "no game".
Conversion convertFirst(const std::string& pgn)
{
    const std::vector<PgnGame> games = readPgn(pgn);
    if (games.empty())
        return {std::nullopt, "no game"};
    return convertGame(games[0], 3);
}

// Builds a minimal PGN: an optional Variant tag, SetUp "1" and the FEN tag, a blank line, the
// moves and the "*" result. For example, fen F with moves "1. e4" gives [SetUp "1"]\n[FEN
// "F"]\n\n1. e4 *\n. An empty variant leaves the tag out.
std::string withFen(const std::string& fen, const std::string& moves, const std::string& variant = "")
{
    const std::string variantTag = variant.empty() ? "" : "[Variant \"" + variant + "\"]\n";
    return variantTag + "[SetUp \"1\"]\n[FEN \"" + fen + "\"]\n\n" + moves + " *\n";
}

// One refused set-up: variant is the Variant tag's text (empty for none), error is the exact
// message expected.
struct BadSetUp {
    const char* name;
    const char* variant;
    const char* fen;
    const char* error;
};

void PrintTo(const BadSetUp& testCase, std::ostream* out)
{
    *out << testCase.name;
}

class SetUpRefusal : public testing::TestWithParam<BadSetUp> {};

TEST_P(SetUpRefusal, NamesTheGameAndWhy)
{
    // With no moves, any refusal must come from the FEN itself.
    const Conversion conversion = convertFirst(withFen(GetParam().fen, "", GetParam().variant));
    EXPECT_FALSE(conversion.game);
    EXPECT_EQ(conversion.error, GetParam().error);
}

// Errors fall into three kinds: "bad FEN tag" for text and piece-count faults, "cannot be played
// from" for check, castling and en passant inconsistencies, and "cannot be set up from the
// starting array" for material that promotions cannot explain. Both "Chess960" and "chess 960"
// select Chess960 rules. Without the tag, a Chess960 array with KQkq is refused because the king
// is not on e1.
INSTANTIATE_TEST_SUITE_P(
    Cases, SetUpRefusal,
    testing::Values(
        BadSetUp{"Malformed", "", "4k3/8/8 w - - 0 1", "game 3: bad FEN tag: the piece placement is not 8 ranks of 8 squares"},
        BadSetUp{"MissingFields", "", "4k3/8/8/8/8/8/8/4K3 w",
                 "game 3: bad FEN tag: a FEN has 6 fields (or 4 without the move counters), not 2"},
        BadSetUp{"TwoWhiteKings", "", "4k3/8/8/8/8/8/8/3KK3 w - - 0 1",
                 "game 3: bad FEN tag: 2 white kings (each side has exactly one)"},
        BadSetUp{"NoBlackKing", "", "8/8/8/8/8/8/8/4K3 w - - 0 1",
                 "game 3: bad FEN tag: no black king (each side has exactly one)"},
        BadSetUp{"PawnOnFirstRank", "", "4k3/8/8/8/8/8/8/P3K3 w - - 0 1",
                 "game 3: bad FEN tag: white pawn on a1: a pawn cannot stand on the first or last rank"},
        BadSetUp{"SideNotToMoveInCheck", "", "4k3/8/8/8/8/8/8/4RK2 w - - 0 1",
                 "game 3: the FEN tag's position cannot be played from: black is in check but it is white to move"},
        BadSetUp{"CastlingWithoutTheRook", "", "4k3/8/8/8/8/8/8/4K3 w K - 0 1",
                 "game 3: the FEN tag's position cannot be played from: white may castle king side but has no rook "
                 "on h1 on that side of its king"},
        BadSetUp{"CastlingWithTheKingAway", "", "r7/4k3/8/8/8/8/8/3K4 b q - 0 1",
                 "game 3: the FEN tag's position cannot be played from: black may castle queen side but its king is "
                 "not on e8"},
        BadSetUp{"EnPassantWithoutThePawn", "", "4k3/8/8/3pP3/8/8/8/4K3 w - c6 0 1",
                 "game 3: the FEN tag's position cannot be played from: en passant square c6 without a black pawn on "
                 "c5 that has just moved two squares"},
        BadSetUp{"TooManyQueens", "", "4k3/8/8/8/8/8/PPPPPPP1/QQQ1K3 w - - 0 1",
                 "game 3: the FEN tag's position cannot be set up from the starting array: white has 2 pieces beyond "
                 "the starting array (3 queens) but only 1 pawn missing to have been promoted"},
        BadSetUp{"Chess960RightsOnAnEmptyFile", "Chess960",
                 "nrkbqrbn/pppppppp/8/8/8/8/PPPPPPPP/NRKBQRBN w HBhb - 0 1",
                 "game 3: the FEN tag's position cannot be played from: white may castle king side but has no rook "
                 "on h1 on that side of its king"},
        BadSetUp{"Chess960OuterRookMissing", "chess 960", "4k3/8/8/8/8/8/8/R3K3 w K - 0 1",
                 "game 3: bad FEN tag: castling right K without a white rook on that side of its king"},
        BadSetUp{"Chess960RooksOnDifferentFiles", "Chess960",
                 "rk4r1/8/8/8/8/8/8/RK5R w HAga - 0 1",
                 "game 3: bad FEN tag: castling rights name rooks on different files for the two sides"},
        BadSetUp{"StandardGameWithA960Array", "", "nrkbqrbn/pppppppp/8/8/8/8/PPPPPPPP/NRKBQRBN w KQkq - 0 1",
                 "game 3: the FEN tag's position cannot be played from: white may castle king side but its king is "
                 "not on e1"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// Move numbers and sides start where the FEN says, with or without SetUp,
// and a move's error names its number from there.
TEST(SetUpConversion, MovesAreNumberedFromTheFen)
{
    // No SetUp tag is given, yet the FEN still sets Black to move at move 41, so Kd7 is 41 for
    // Black and e4 is 42 for White.
    const Conversion black = convertFirst("[FEN \"4k3/8/8/8/8/8/4P3/4K3 b - - 0 41\"]\n41... Kd7 42. e4 *");
    ASSERT_TRUE(black.game) << black.error;
    ASSERT_EQ(black.game->moves.size(), 2u);
    EXPECT_EQ(black.game->moves[0].number, 41);
    EXPECT_EQ(black.game->moves[0].side, Color::Black);
    EXPECT_EQ(black.game->moves[1].number, 42);
    EXPECT_EQ(black.game->moves[1].side, Color::White);
    // The e2 pawn cannot reach e5 in one move, and the error names move 42 (white) as counted from
    // the FEN.
    EXPECT_EQ(convertFirst("[FEN \"4k3/8/8/8/8/8/4P3/4K3 b - - 0 41\"]\n41... Kd7 42. e5 *").error,
              "game 3, move 42 (white) \"e5\": illegal move, no white pawn can move to e5");

    // The starting array with Black to move needs no set-up.
    const Conversion array =
        convertFirst("[FEN \"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR b KQkq - 0 1\"]\n1... e5 *");
    // The FEN is the starting array even though Black moves first, so the script holds only the
    // move itself.
    ASSERT_TRUE(array.game) << array.error;
    EXPECT_EQ(array.game->setupEntries, 0u);
    EXPECT_EQ(formatScript(array.game->script), "e7 e5\n");
    EXPECT_EQ(array.game->moves[0].side, Color::Black);
}

// The script is the set-up, then the moves; replayed, it leaves the game's
// final position.
TEST(SetUpConversion, ScriptStartsWithTheSetUp)
{
    // The d6 field lets exd6 capture en passant, after which Black plays Kd7.
    const Conversion conversion = convertFirst(withFen("4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 30", "30. exd6 Kd7"));
    ASSERT_TRUE(conversion.game) << conversion.error;
    const ConvertedGame& game = *conversion.game;
    ASSERT_EQ(game.moves.size(), 2u);
    // The set-up entries come first, and the two moves add three entries between them.
    EXPECT_EQ(game.script.size(), game.setupEntries + 3);
    // The set-up prefix replayed alone must rebuild the FEN's placement, en passant pawn included.
    const std::vector<ScriptEntry> setup(game.script.begin(),
                                         game.script.begin() + static_cast<std::ptrdiff_t>(game.setupEntries));
    EXPECT_EQ(replayScript(formatScript(setup)).placement,
              placementOf(positionFromFen("4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 30").value()));
    const ScriptReplay replay = replayScript(formatScript(game.script));
    EXPECT_EQ(replay.error, "");
    EXPECT_EQ(replay.placement, finalPlacement(game));
    // After exd6 the d5 pawn is gone and a white pawn stands on d6, with the black king on d7.
    EXPECT_EQ(finalPlacement(game), placementOf(positionFromFen("8/3k4/3P4/8/8/8/8/4K3 w - - 0 1").value()));
}

// One Chess960 castling: entries is the formatted script for the move alone.
struct CastlingCase {
    const char* name;
    const char* fen;
    const char* san;
    const char* entries;  // the castling's script entries
    const char* after;    // the board after it, FEN's placement field
};

void PrintTo(const CastlingCase& testCase, std::ostream* out)
{
    *out << testCase.name;
}

class Chess960Castling : public testing::TestWithParam<CastlingCase> {};

// Each castling is written so that the script's entries, sliding one piece
// at a time and taking what stands on the destination, leave the position.
TEST_P(Chess960Castling, LeavesKingAndRookOnTheirSquares)
{
    const CastlingCase& c = GetParam();
    // Every case runs under Chess960 rules so that rights such as KQ refer to the rooks where they
    // stand.
    const Conversion conversion = convertFirst(withFen(c.fen, c.san, "Chess960"));
    ASSERT_TRUE(conversion.game) << conversion.error;
    const ConvertedGame& game = *conversion.game;
    ASSERT_EQ(game.moves.size(), 1u);
    // Skips the set-up prefix, keeping only the castling's entries.
    const std::vector<ScriptEntry> castling(game.script.begin() + static_cast<std::ptrdiff_t>(game.setupEntries),
                                            game.script.end());
    EXPECT_EQ(formatScript(castling), c.entries);
    // The move's entries count must equal the number of entries it added to the script.
    EXPECT_EQ(static_cast<std::size_t>(game.moves[0].entries), castling.size());
    const std::string fen = fenOf(game.finalPosition);
    // Only the placement field, up to the first space, is compared.
    EXPECT_EQ(fen.substr(0, fen.find(' ')), c.after);
    const ScriptReplay replay = replayScript(formatScript(game.script));
    EXPECT_EQ(replay.error, "");
    EXPECT_EQ(replay.placement, finalPlacement(game));
}

// SwapKingSide: king f1 and rook g1 trade squares through g2 (rook out, king over, rook back), and
// Kxg1 is the same castling written as the king taking its rook. KingCrossesItsRook: the king goes
// b1 to g1 before the c1 rook goes to f1. RookFirstOntoTheKingsSquare: the rook leaves c1 first so
// the king can land there. When the king or rook already stands on its final square, only the
// other piece moves. ShredderLetters: g and b name the files of Black's rooks.
INSTANTIATE_TEST_SUITE_P(
    Cases, Chess960Castling,
    testing::Values(
        CastlingCase{"SwapKingSide", "k7/8/8/8/8/8/8/4RKR1 w KQ - 0 1", "O-O", "g1 g2\nf1 g1\ng2 f1\n",
                     "k7/8/8/8/8/8/8/4RRK1"},
        CastlingCase{"SwapWrittenAsKingTakesRook", "k7/8/8/8/8/8/8/4RKR1 w KQ - 0 1", "Kxg1",
                     "g1 g2\nf1 g1\ng2 f1\n", "k7/8/8/8/8/8/8/4RRK1"},
        CastlingCase{"RookBesideKingQueenSide", "k7/8/8/8/8/8/8/4RKR1 w KQ - 0 1", "O-O-O", "f1 c1\ne1 d1\n",
                     "k7/8/8/8/8/8/8/2KR2R1"},
        CastlingCase{"KingCrossesItsRook", "4k3/8/8/8/8/8/8/RKR5 w KQ - 0 1", "O-O", "b1 g1\nc1 f1\n",
                     "4k3/8/8/8/8/8/8/R4RK1"},
        CastlingCase{"RookFirstOntoTheKingsSquare", "4k3/8/8/8/8/8/8/2R3K1 w Q - 0 1", "O-O-O", "c1 d1\ng1 c1\n",
                     "4k3/8/8/8/8/8/8/2KR4"},
        CastlingCase{"KingAlreadyOnItsSquare", "4k3/8/8/8/8/8/8/1RK2R2 w KQ - 0 1", "O-O-O", "b1 d1\n",
                     "4k3/8/8/8/8/8/8/2KR1R2"},
        CastlingCase{"RookAlreadyOnItsSquare", "4k3/8/8/8/8/8/8/1RK2R2 w KQ - 0 1", "O-O", "c1 g1\n",
                     "4k3/8/8/8/8/8/8/1R3RK1"},
        CastlingCase{"BlackSwapsQueenSide", "2rk4/8/8/8/8/8/8/4K3 b q - 0 1", "O-O-O", "c8 c7\nd8 c8\nc7 d8\n",
                     "2kr4/8/8/8/8/8/8/4K3"},
        CastlingCase{"ShredderLetters", "1r2k1r1/8/8/8/8/8/8/4K3 b gb - 0 1", "O-O", "g8 f8\ne8 g8\n",
                     "1r3rk1/8/8/8/8/8/8/4K3"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
