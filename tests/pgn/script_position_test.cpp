/*
 * Checks that replayToPlacement, which runs a move script through the viewer's replay, reports the
 * board it ends on as a FEN placement field, or gives an error. The first test builds an empty
 * HeadlessReplay and checks which model file path standInModelPath gives for each piece model and
 * for the board model. A parameterised suite replays hand-written scripts at set tick rates and
 * compares both the placement and the error text. A second suite reads PGN files and turns each
 * game into a script with chess::convertGame and chess::formatScript. It replays each script at 60
 * ticks per second and compares the result with the placements that pgn-extract reports.
 */
#include "tools/pgn/script_position.h"

#include "replay/headless_replay.h"
#include "tests/pgn/pgn_extract.h"
#include "chess/game_conversion.h"
#include "chess/move_script.h"
#include "chess/pgn_reader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using namespace tovarune;

namespace {

// Placement field of the standard starting array, expected whenever a script leaves the board
// untouched.
constexpr const char* startingPlacement = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR";

// Binary mode keeps line endings byte for byte for the PGN reader; a missing file leaves the
// stream failed and yields an empty string.
std::string readFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

TEST(ScriptPosition, StandInModelsNameTheirFiles)
{
    // An empty script gives a replay that only sets up the board and its pieces.
    HeadlessReplay replay(std::string(""));
    std::set<std::string> paths;
    // The set folds repeated kinds, such as eight pawns a side, into one path each; an
    // unrecognised model would add "none" and fail the comparison.
    for (const std::list<Piece*>* pieces : {&replay.scene.whitePieces, &replay.scene.blackPieces})
        for (const Piece* piece : *pieces)
            paths.insert(standInModelPath(piece->model).value_or("none"));
    EXPECT_EQ(paths, (std::set<std::string>{"models/b_bishop.3ds", "models/b_castle.3ds", "models/b_king.3ds",
                                            "models/b_knight.3ds", "models/b_pawn.3ds", "models/b_queen.3ds",
                                            "models/w_bishop.3ds", "models/w_castle.3ds", "models/w_king.3ds",
                                            "models/w_knight.3ds", "models/w_pawn.3ds", "models/w_queen.3ds"}));
    EXPECT_EQ(standInModelPath(replay.scene.board->model), "models/chessboard.3ds");
    int notAModel = 0;
    // An address that is not any model must give nullopt rather than a path.
    EXPECT_EQ(standInModelPath(reinterpret_cast<const Model*>(&notAModel)), std::nullopt);
}

struct PlacementCase {
    const char* name;
    const char* script;
    float ticksPerSecond;
    const char* placement;  // empty when the replay must fail
    const char* error;
};

// GoogleTest calls this overload in failure messages, so a case prints as its name instead of as
// raw bytes.
void PrintTo(const PlacementCase& testCase, std::ostream* out)
{
    *out << testCase.name;
}

class Placement : public testing::TestWithParam<PlacementCase> {};

TEST_P(Placement, IsWhereTheReplayEnds)
{
    const ScriptPosition position = replayToPlacement(GetParam().script, GetParam().ticksPerSecond);
    // value_or("") maps a failed replay to the empty string, which is what failing cases list as
    // their placement.
    EXPECT_EQ(position.placement.value_or(""), GetParam().placement);
    // Successful cases expect an empty error, so a stray message fails them too.
    EXPECT_EQ(position.error, GetParam().error);
}

// PromotionTakesItsNewKind: a2 a7 takes the pawn on a7, a7 b8n takes the b8 knight and becomes a
// knight, and g7 g1r lands on g1 as a rook. EmptySourceSquare: moving from an empty square changes
// nothing and gives no error. NeverArrives at 1 tick per second runs into the time limit named in
// its error text.
INSTANTIATE_TEST_SUITE_P(
    Scripts, Placement,
    testing::Values(
        PlacementCase{"Empty", "", 60, startingPlacement, ""},
        PlacementCase{"TwoMoves", "e2 e4\ne7 e5\n", 60, "rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR", ""},
        PlacementCase{"SlowRate", "e2 e4\ne7 e5\n", 0.5f, "rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR", ""},
        PlacementCase{"Capture", "b1 c3\nd7 d5\nc3 d5\n", 60, "rnbqkbnr/ppp1pppp/8/3N4/8/8/PPPPPPPP/R1BQKBNR", ""},
        PlacementCase{"PromotionTakesItsNewKind", "a2 a7\na7 b8n\ng7 g1r\n", 60,
                      "rNbqkbnr/1ppppp1p/8/8/8/8/1PPPPPPP/RNBQKBrR", ""},
        PlacementCase{"EmptySourceSquare", "e4 e5\n", 60, startingPlacement, ""},
        PlacementCase{"OffTheBoard", "e2 e9\n", 60, "", "the replay ends with a piece off the board, on e9"},
        PlacementCase{"NeverArrives", "e2 e2147483647\n", 1, "", "the replay does not finish within 24 hours"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

class FinalPositions : public testing::TestWithParam<std::string> {};

// Every game converted and replayed as the viewer replays it, at 60 ticks
// per second, ends where pgn-extract says it ends.
TEST_P(FinalPositions, MatchPgnExtract)
{
    const std::string path = GetParam();
    // Checked first, so a missing file is reported as missing rather than as a count mismatch.
    ASSERT_TRUE(std::filesystem::exists(path)) << path << " is missing; scripts/install-deps.sh installs it";
    const std::vector<std::string> expected = pgnExtractFinalPlacements(pgnExtractPath().value_or("pgn-extract"), path);
    ASSERT_FALSE(expected.empty()) << "pgn-extract gave no positions; scripts/install-deps.sh installs it";
    const std::vector<chess::PgnGame> games = chess::readPgn(readFile(path));
    // Equal counts let index i pair each game with pgn-extract's i-th placement.
    ASSERT_EQ(games.size(), expected.size());
    for (std::size_t i = 0; i < games.size(); ++i) {
        // Game numbers passed to the converter are 1-based.
        const chess::Conversion conversion = chess::convertGame(games[i], static_cast<int>(i + 1));
        ASSERT_TRUE(conversion.game) << conversion.error;
        const ScriptPosition position = replayToPlacement(chess::formatScript(conversion.game->script), 60);
        ASSERT_TRUE(position.placement) << "game " << i + 1 << ": " << position.error;
        EXPECT_EQ(*position.placement, expected[i]) << "game " << i + 1 << " of " << path;
    }
}

INSTANTIATE_TEST_SUITE_P(Files, FinalPositions,
                         testing::Values(TOVARUNE_SOURCE_DIR "/data/sample.pgn",
                                         TOVARUNE_SOURCE_DIR "/tests/pgn/replay_games.pgn",
                                         TOVARUNE_SOURCE_DIR "/tests/pgn/annotated_games.pgn",
                                         "/usr/share/pgn-extract/eco.pgn"),
                         [](const auto& testInfo) {
                             // Test names come from the file stem: replay_games becomes Fixtures,
                             // annotated_games becomes AnnotatedGames, and sample and eco keep
                             // their stems.
                             const std::string name = std::filesystem::path(testInfo.param).stem().string();
                             if (name == "replay_games")
                                 return std::string("Fixtures");
                             return name == "annotated_games" ? std::string("AnnotatedGames") : name;
                         });

}  // namespace
