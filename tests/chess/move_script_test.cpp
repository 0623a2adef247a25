/*
 * Checks that a game's moves become a script of "from to" lines and that replaying that script
 * rebuilds the board the chess rules reach. The parameterised cases read a one-game PGN text,
 * convert it, and compare the end of the formatted script with the expected lines. They then
 * replay the whole script and compare the result with the converted game's final placement. Two
 * random-game tests instead format each move's entries alone and replay them onto the placement
 * the previous replay left. That placement is carried forward as the viewer's board, so any drift
 * between script and rules shows up at the ply where it starts.
 */
#include "chess/script_replay.h"

#include "chess/apply_move.h"
#include "chess/castling.h"
#include "chess/fen.h"
#include "chess/game_conversion.h"
#include "chess/move_generation.h"
#include "chess/move_script.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <ostream>
#include <string>

using namespace tovarune::chess;

namespace {

// Each tail line is a "from to" pair; a promotion appends the lowercase piece letter to the
// destination, as in "b7 a8q".
struct ScriptCase {
    const char* name;
    const char* pgn;
    const char* tail;  // the script's last lines
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const ScriptCase& testCase, std::ostream* out)
{
    *out << testCase.name;
}

class Script : public testing::TestWithParam<ScriptCase> {};

// Each game ends on the move under test; the whole script must also rebuild
// the position the rules reach when replayed the way the viewer plays it.
TEST_P(Script, ShowsTheMoveAndRebuildsThePosition)
{
    const std::vector<PgnGame> games = readPgn(GetParam().pgn);
    ASSERT_EQ(games.size(), 1u);
    const Conversion conversion = convertGame(games[0], 1);
    ASSERT_TRUE(conversion.game) << conversion.error;
    const std::string script = formatScript(conversion.game->script);
    const std::string tail = GetParam().tail;
    // Stops the test before the subtraction below could wrap around when the script is shorter
    // than its expected tail.
    ASSERT_GE(script.size(), tail.size());
    EXPECT_EQ(script.substr(script.size() - tail.size()), tail) << script;

    // The whole script is replayed here with no starting placement passed, unlike the random
    // tests, which pass the previous replay's placement.
    const ScriptReplay replay = replayScript(script);
    EXPECT_EQ(replay.error, "");
    EXPECT_EQ(replay.placement, finalPlacement(*conversion.game));
}

// The tails show how each kind is spelt. Castling is the king's entry then the rook's, as in "e1
// g1" then "h1 f1". En passant first steps the captured pawn onto the capture square ("d5 d6") and
// then takes it there ("e5 d6"). Every entry is therefore a plain from-to move.
INSTANTIATE_TEST_SUITE_P(
    MoveKinds, Script,
    testing::Values(
        ScriptCase{"OrdinaryMoves", "1. e4 e5 2. Nf3 *", "e2 e4\ne7 e5\ng1 f3\n"},
        ScriptCase{"Capture", "1. e4 d5 2. exd5 *", "e2 e4\nd7 d5\ne4 d5\n"},
        ScriptCase{"WhiteCastlesKingSide", "1. e4 e5 2. Nf3 Nc6 3. Bc4 Bc5 4. O-O *", "e1 g1\nh1 f1\n"},
        ScriptCase{"BlackCastlesKingSide", "1. e4 e5 2. Nf3 Nf6 3. Bc4 Bc5 4. O-O O-O *",
                   "e1 g1\nh1 f1\ne8 g8\nh8 f8\n"},
        ScriptCase{"BothCastleQueenSide", "1. d4 d5 2. Nc3 Nc6 3. Bf4 Bf5 4. Qd2 Qd7 5. O-O-O 0-0-0 *",
                   "e1 c1\na1 d1\ne8 c8\na8 d8\n"},
        ScriptCase{"WhiteTakesEnPassant", "1. e4 Nf6 2. e5 d5 3. exd6 *", "d7 d5\nd5 d6\ne5 d6\n"},
        ScriptCase{"BlackTakesEnPassant", "1. a3 e5 2. a4 e4 3. d4 exd3 *", "d2 d4\nd4 d3\ne4 d3\n"},
        ScriptCase{"PromotionWithCapture", "1. e4 d5 2. exd5 c6 3. dxc6 Qb6 4. cxb7 Kd8 5. bxa8=Q *", "b7 a8q\n"},
        ScriptCase{"Promotion", "1. a4 b5 2. axb5 a6 3. bxa6 Nc6 4. a7 Rb8 5. a8=Q *", "a7 a8q\n"},
        ScriptCase{"Underpromotion", "1. a4 b5 2. axb5 a6 3. bxa6 Nc6 4. a7 Rb8 5. a8N *", "a7 a8n\n"},
        ScriptCase{"BlackPromotes",
                   "1. h4 g5 2. hxg5 h5 3. Nf3 h4 4. Nh2 h3 5. Na3 hxg2 6. Nc4 gxh1=R *", "g2 h1r\n"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(ScriptEntries, FormatEveryPromotionLetterInLowercase)
{
    // makeSquare(4, 6) and makeSquare(4, 7) stand for e7 and e8, with file and rank counted from
    // zero, as the expected texts show.
    const std::pair<PieceType, const char*> cases[] = {
        {PieceType::Queen, "e7 e8q"}, {PieceType::Rook, "e7 e8r"}, {PieceType::Bishop, "e7 e8b"}, {PieceType::Knight, "e7 e8n"}};
    for (const auto& [piece, text] : cases)
        EXPECT_EQ(formatEntry({makeSquare(4, 6), makeSquare(4, 7), piece}), text);
}

// Labels a move for the tally of kinds the random games reached.
std::string kindName(const Move& move)
{
    // Promotion is tested before the kind, so a pawn that captures while promoting is counted as a
    // promotion.
    if (move.promotion != PieceType::None)
        return "promotion";
    switch (move.kind) {
    case MoveKind::EnPassant: return "en passant";
    case MoveKind::CastleKingSide: return "castling king side";
    case MoveKind::CastleQueenSide: return "castling queen side";
    case MoveKind::Normal:
    case MoveKind::DoublePush: break;
    }
    return "other";
}

// Random legal games reach every kind of move for both colours; after each
// move the script so far must rebuild the position exactly.
TEST(ScriptEntries, RebuildEveryPositionOfRandomGames)
{
    // A fixed seed makes the games repeatable, so the game and ply named in a failure can be
    // played again.
    std::mt19937 random(20240611);
    std::map<std::string, int> seen;
    for (int game = 0; game < 200; ++game) {
        Position position = initialPosition();
        Placement viewer = placementOf(position);
        // The 250-ply cap ends games that would otherwise wander on without mate or stalemate.
        for (int ply = 0; ply < 250; ++ply) {
            const std::vector<Move> moves = legalMoves(position);
            // No legal moves means mate or stalemate, which ends this game.
            if (moves.empty())
                break;
            const Move move = moves[std::uniform_int_distribution<std::size_t>(0, moves.size() - 1)(random)];
            ++seen[kindName(move)];
            // The entries are built from the position before applyMove, and they are replayed onto
            // the board the previous replays produced.
            const ScriptReplay replay = replayScript(formatScript(scriptEntries(position, move)), viewer);
            position = applyMove(position, move);
            ASSERT_EQ(replay.error, "") << "game " << game << " ply " << ply;
            ASSERT_EQ(replay.placement, placementOf(position)) << "game " << game << " ply " << ply;
            // Carrying the replay forward means each move's entries must hold on the board the
            // viewer actually shows.
            viewer = replay.placement;
        }
    }
    // With the seed fixed, this check confirms that this seed and game count still reach every
    // special kind at least once.
    for (const char* kind : {"en passant", "castling king side", "castling queen side", "promotion"})
        EXPECT_GT(seen[kind], 0) << kind << " never came up";
}

}  // namespace

namespace {

// Random games from Chess960 arrays in which king and rook cross, stand
// beside each other, on their own or on each other's destination: after
// each move the script so far must rebuild the position exactly.
TEST(ScriptEntries, RebuildEveryPositionOfRandomChess960Games)
{
    // Each array gives both sides full castling rights, so the king and rook cross, stand side by
    // side, or already stand on a destination square.
    const char* arrays[] = {"qnbbrkrn/pppppppp/8/8/8/8/PPPPPPPP/QNBBRKRN w KQkq - 0 1",
                            "rkrbbqnn/pppppppp/8/8/8/8/PPPPPPPP/RKRBBQNN w KQkq - 0 1",
                            "nrkbqrbn/pppppppp/8/8/8/8/PPPPPPPP/NRKBQRBN w KQkq - 0 1",
                            "bbnnrkrq/pppppppp/8/8/8/8/PPPPPPPP/BBNNRKRQ w KQkq - 0 1",
                            "rbbkrnnq/pppppppp/8/8/8/8/PPPPPPPP/RBBKRNNQ w KQkq - 0 1",
                            "brnkqbrn/pppppppp/8/8/8/8/PPPPPPPP/BRNKQBRN w KQkq - 0 1"};
    std::mt19937 random(20261213);
    std::map<std::size_t, int> castlingEntries;
    for (const char* array : arrays)
        for (int game = 0; game < 200; ++game) {
            // Reading with the Chess960 flag set must succeed; value() throws otherwise.
            Position position = readFen(array, true).position.value();
            Placement viewer = placementOf(position);
            for (int ply = 0; ply < 120; ++ply) {
                const std::vector<Move> moves = legalMoves(position);
                if (moves.empty())
                    break;
                // Castling whenever it is allowed, so that every array castles often.
                const auto castling = std::find_if(moves.begin(), moves.end(), isCastling);
                // When castling is legal, it is taken about half the time, and a random move is
                // played otherwise.
                const Move move = castling != moves.end() && random() % 2 == 0
                                      ? *castling
                                      : moves[std::uniform_int_distribution<std::size_t>(0, moves.size() - 1)(random)];
                const std::vector<ScriptEntry> entries = scriptEntries(position, move);
                // The tally is keyed by how many entries the castle produced, which the check
                // below uses.
                if (isCastling(move))
                    ++castlingEntries[entries.size()];
                const ScriptReplay replay = replayScript(formatScript(entries), viewer);
                position = applyMove(position, move);
                ASSERT_EQ(replay.error, "") << array << " game " << game << " ply " << ply;
                ASSERT_EQ(replay.placement, placementOf(position)) << array << " game " << game << " ply " << ply;
                viewer = replay.placement;
            }
        }
    // One entry (king or rook already in place), two, and three (a swap).
    for (std::size_t count : {1u, 2u, 3u})
        EXPECT_GT(castlingEntries[count], 0) << count << "-entry castling never came up";
}

}  // namespace
